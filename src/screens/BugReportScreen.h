#pragma once

#include "screens/ScreenFrame.h"

#include <QPointer>

class Button;
class CheckButton;
class InputActiveButton;
class Label;

// "bugreportScreen": the operator describes a problem and sends it to the support by e-mail, with the
// scanner's report file attached when wanted, or calls the support. The rows come in after the slide-in;
// the error row starts with the code of a scanner message box that still waits for its answer.
class BugReportScreen : public ScreenFrame
{
    Q_OBJECT
public:
    static constexpr double TAP_DELAY_SECONDS = 0.05;
    static constexpr double CLEAR_DELAY_SECONDS = 1.0;
    static constexpr double FADE_DELAY_SECONDS = 0.1;
    static constexpr double FADE_SECONDS = 0.5;

    explicit BugReportScreen(QQuickItem *parent = nullptr);
    ~BugReportScreen() override;

    void initialize() override;
    void onMenuButton() override;

    InputActiveButton *errorRow() const { return _errorRow; }
    InputActiveButton *commentRow() const { return _commentRow; }
    CheckButton *logfileRow() const { return _logfileRow; }
    Button *callButton() const { return _callButton; }
    Button *sendButton() const { return _sendButton; }
    ScrollContainer *content() const { return _content; }
    // Everything below the section title bar: it fades in, and freezes while the drawer is open.
    QQuickItem *rows() const { return _rows; }
    bool isWaitingForReport() const { return _waitingForReport; }

protected:
    void owner_transitionCompleteHandler() override;

private:
    void addBugReportContent();
    Button *makeButton(const QString &label, const QString &icon, double y);
    void callPhone();
    // An alert with the one button OK.
    void showNotice(const QString &text);
    void sendReport();
    void startDownload();
    void clearAll();
    void sendEmailFailed_Handler(GlobalEvent &event);
    void socketConnectionTrue_Handler(GlobalEvent &event);
    void socketConnectionFalse_Handler(GlobalEvent &event);
    void downloadComplete_Handler(GlobalEvent &event);

    ScrollContainer *_content = nullptr;
    QQuickItem *_titleBar = nullptr;
    QQuickItem *_rows = nullptr;
    InputActiveButton *_errorRow = nullptr;
    InputActiveButton *_commentRow = nullptr;
    CheckButton *_logfileRow = nullptr;
    Label *_found = nullptr;
    Button *_callButton = nullptr;
    Button *_sendButton = nullptr;
    bool _waitingForReport = false;
    // The operator's texts taken at Send; the mail carries them however long the download takes.
    QString _pendingError;
    QString _pendingComment;
    QString _pendingPath;
    // Set when the mail of the last Send did not reach a mail program: its texts are not cleared.
    bool _keepTexts = false;
};
