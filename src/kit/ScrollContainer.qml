import QtQuick
import QtQuick.Controls

// The container's content inside a flickable; the C++ side owns the content item, the scroll switch and
// the scroll position, which both sides may move.
Flickable {
    id: flick
    required property QtObject control
    anchors.fill: parent
    contentWidth: width
    contentHeight: control.contentHeight
    interactive: control.verticalScrollEnabled
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    onContentYChanged: control.scrollY = contentY
    onMovingChanged: control.scrolling = moving
    ScrollBar.vertical: ScrollBar {
        visible: flick.control.scrollBarEnabled && flick.contentHeight > flick.height
    }
    Connections {
        target: flick.control
        function onScrollYChanged() {
            if (flick.contentY !== flick.control.scrollY)
                flick.contentY = flick.control.scrollY
        }
    }
    Component.onCompleted: {
        control.content.parent = contentItem
        control.content.width = Qt.binding(function() { return width })
        contentY = control.scrollY
    }
}
