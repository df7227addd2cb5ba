/*
 * Keeps the tools' marks: a tap on a marking tool moves the mark to it, while a zoom step leaves
 * the marks as they were.
 */
#include "screens/SlideMenuRightTools.h"

SlideMenuRightTools::SlideMenuRightTools()
    : _tools{{"Move", "Move_icon", true, true},         {"ZoomIn", "ZoomIn_icon", false, false},
             {"ZoomOut", "ZoomOut_icon", false, false}, {"Mark", "Mark_icon", true, false},
             {"AreaZoom", "Zoom_icon", true, false},    {"Distance", "TwoPionts_icon", true, false}}
{
}

bool SlideMenuRightTools::tap(const QString &order)
{
    for (const SlideMenuRightTool &tool : _tools) {
        if (tool.order == order && tool.keepsMark) {
            mark(order);
            return true;
        }
    }
    return false;
}

void SlideMenuRightTools::reset()
{
    mark(QStringLiteral("Move"));
}

void SlideMenuRightTools::mark(const QString &order)
{
    // Writing every tool clears the old mark in the same pass; a word that no tool has would leave
    // none marked.
    for (SlideMenuRightTool &tool : _tools)
        tool.selected = tool.order == order;
}
