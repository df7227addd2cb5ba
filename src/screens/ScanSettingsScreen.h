#pragma once

#include "kit/Drawer.h" // the frame's inline drawer accessor needs the whole type
#include "screens/ScanSettingsProjectSection.h"
#include "screens/ScreenFrame.h"

#include <QList>
#include <QString>

class Button;
class CheckWithLabelButton;
class DropDownButton;
class DropDownButtonTCam;
class DropDownButtonTarget;
class InputActiveButton;
class PlusMinusButton;
class PlusMinusButtonQuality;
class PlusMinusButtonSubScan;
class ScrollContainer;
struct CameraEntry;

// "scanSettingsScreen": the settings of the next scan and the resolution of area sub-scans, in the
// sections Basic, Project and Additional, filled from the scanner's stored user settings. Yes saves
// every row in a fixed order and goes home; No, Back and the drawer save nothing. Nothing is sent from
// here: the values travel with the next "scan" line.
class ScanSettingsScreen : public ScreenFrame
{
    Q_OBJECT
public:
    static constexpr double BUILD_DELAY_SECONDS = 0.01;
    static constexpr double FADE_DELAY_SECONDS = 0.04;
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double THAW_DELAY_SECONDS = 0.4;

    explicit ScanSettingsScreen(QQuickItem *parent = nullptr);
    ~ScanSettingsScreen() override;

    void initialize() override;
    void dispose() override;
    void menuButton_triggeredHandler() override;

    // Builds the rows of the three sections, then fills them.
    void insertElements();
    void updateAllButtons();
    void Button_triggeredHandler(Button *button);

    // Position of the first entry with that id (and, for cameras, that exposure); -1 when none.
    template <class Entry> static int findInArrayID(const QList<Entry> &list, const QString &id)
    {
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].id == id)
                return i;
        }
        return -1;
    }
    static int findInArrayIDandCameraparams(const QList<CameraEntry> &list, const QString &id,
                                            const QString &cameraparam);

    Button *yesButton() const { return _yesButton; }
    Button *noButton() const { return _noButton; }
    QQuickItem *basicSection() const { return _basic; }
    QQuickItem *projectSection() const { return _project; }
    QQuickItem *additionalSection() const { return _additional; }
    ScrollContainer *scroll() const { return _scroll; }
    PlusMinusButton *resolutionRow() const { return _resolution; }
    PlusMinusButtonQuality *qualityRow() const { return _quality; }
    DropDownButtonTarget *destinationRow() const { return _destination; }
    DropDownButton *cameraRow() const { return _camera; }
    DropDownButtonTCam *thermalRow() const { return _thermal; }
    CheckWithLabelButton *levelRow() const { return _level; }
    InputActiveButton *commentRow() const { return _comment; }
    InputActiveButton *positionRow() const { return _position; }
    InputActiveButton *operatorRow() const { return _operator; }
    InputActiveButton *addRow() const { return _add; }
    PlusMinusButtonSubScan *subScanRow() const { return _subScan; }
    bool isFilled() const { return _filled; }

protected:
    void owner_transitionCompleteHandler() override;
    void owner_transitionStartHandler() override;

private:
    void buildBasicRows();
    void buildAdditionalRows();
    void layoutContent();
    void fadeIn();
    void saveAll();

    ScrollContainer *_scroll = nullptr;
    QList<QQuickItem *> _content; // title bars and sections, top to bottom
    QQuickItem *_basic = nullptr;
    QQuickItem *_project = nullptr;
    QQuickItem *_additional = nullptr;
    QQuickItem *_bottomPadding = nullptr;
    Button *_yesButton = nullptr;
    Button *_noButton = nullptr;

    PlusMinusButton *_resolution = nullptr;
    PlusMinusButtonQuality *_quality = nullptr;
    DropDownButtonTarget *_destination = nullptr;
    DropDownButton *_camera = nullptr;
    DropDownButtonTCam *_thermal = nullptr;
    CheckWithLabelButton *_level = nullptr;
    ScanSettingsProjectSection _projectRows;
    InputActiveButton *_comment = nullptr;
    InputActiveButton *_position = nullptr;
    InputActiveButton *_operator = nullptr;
    InputActiveButton *_add = nullptr;
    PlusMinusButtonSubScan *_subScan = nullptr;
    bool _filled = false;
};
