import QtQuick
import QtQuick.Controls.Basic

// The top layer of the app's window for alerts, the text-input alert and toasts. Alerts stack (the
// newest on top, as the system's do) and hold the input while they are open; toasts take no input.
Item {
    id: dialogLayer
    anchors.fill: parent

    signal closed(int dialogId, int button, string text)

    readonly property color activeColor: "#3E83BA"
    readonly property int unit: Math.max(14, Math.round(Math.min(width, height) / 30))
    property var toastQueue: []

    // The app registers its faces at start; the bold one is picked by weight.
    readonly property string fontFamily: "Roboto"

    // buttons: [{ text, number, position }], position counting from 0 in the order given; withInput adds
    // the text field.
    function openAlert(dialogId, title, message, buttons, withInput) {
        const alert = alertComponent.createObject(dialogLayer, {
            dialogId: dialogId, title: title, message: message, buttons: buttons, withInput: withInput
        });
        alert.takeFocus();
        return alert;
    }

    function openToast(text, duration) {
        toastQueue.push({ text: text, duration: duration });
        if (!toast.showing)
            toast.showNext();
    }

    function topAlert() {
        for (let i = children.length - 1; i >= 0; --i)
            if (children[i].objectName === "alert" && !children[i].finished)
                return children[i];
        return null;
    }

    Component {
        id: alertComponent

        Rectangle {
            id: alert
            objectName: "alert"
            anchors.fill: parent
            color: "#8C000000"
            z: 1

            property int dialogId
            property string title
            property string message
            property var buttons: []
            property bool withInput: false
            property bool finished: false
            property int current: {
                for (let i = 0; i < buttons.length; ++i)
                    if (buttons[i].number === 1)
                        return i;
                return 0;
            }
            readonly property bool stacked: buttons.length > 2

            function takeFocus() {
                if (withInput)
                    field.forceActiveFocus();
                else
                    alert.forceActiveFocus();
            }

            function finish(number) {
                if (finished)
                    return;
                finished = true;
                const text = withInput ? field.text : "";
                const next = dialogLayer.topAlert();
                if (next)
                    next.takeFocus();
                dialogLayer.closed(dialogId, number, text);
                alert.destroy();
            }

            // Escape dismisses as the system's back key does: number 0, the cancel button's or none.
            function dismiss() {
                finish(0);
            }

            focus: true
            Keys.onEscapePressed: dismiss()
            Keys.onBackPressed: dismiss()
            Keys.onReturnPressed: finish(buttons[current].number)
            Keys.onEnterPressed: finish(buttons[current].number)
            Keys.onSpacePressed: finish(buttons[current].number)
            Keys.onTabPressed: current = (current + 1) % buttons.length
            Keys.onBacktabPressed: current = (current + buttons.length - 1) % buttons.length
            Keys.onRightPressed: current = Math.min(current + 1, buttons.length - 1)
            Keys.onDownPressed: current = Math.min(current + 1, buttons.length - 1)
            Keys.onLeftPressed: current = Math.max(current - 1, 0)
            Keys.onUpPressed: current = Math.max(current - 1, 0)

            // Modal: taps beside the card reach nothing below it.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onWheel: (wheel) => wheel.accepted = true
            }

            Rectangle {
                id: card
                objectName: "alertCard"
                anchors.centerIn: parent
                width: Math.min(parent.width - 4 * dialogLayer.unit, 30 * dialogLayer.unit)
                height: content.implicitHeight + 2 * dialogLayer.unit
                radius: dialogLayer.unit / 4
                color: "#FFFFFF"

                // The card never grows past the window: a long text scrolls, the buttons stay in view.
                readonly property real maxHeight: alert.height - 2 * dialogLayer.unit

                Column {
                    id: content
                    x: dialogLayer.unit
                    y: dialogLayer.unit
                    width: card.width - 2 * dialogLayer.unit
                    spacing: dialogLayer.unit

                    Text {
                        id: titleText
                        objectName: "alertTitle"
                        width: parent.width
                        visible: text.length > 0
                        text: alert.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.family: dialogLayer.fontFamily
                        font.bold: true
                        font.pixelSize: Math.round(dialogLayer.unit * 1.25)
                        color: "#333333"
                    }
                    Flickable {
                        id: messageView
                        objectName: "alertMessageView"
                        width: parent.width
                        visible: alert.message.length > 0
                        clip: true
                        contentWidth: width
                        contentHeight: messageText.height
                        boundsBehavior: Flickable.StopAtBounds
                        height: Math.max(0, Math.min(messageText.height, card.maxHeight - 2 * dialogLayer.unit
                                                     - (titleText.visible ? titleText.height + content.spacing : 0)
                                                     - (field.visible ? field.height + content.spacing : 0)
                                                     - content.spacing - buttonRow.height))

                        Text {
                            id: messageText
                            objectName: "alertMessage"
                            width: messageView.width
                            text: alert.message
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: dialogLayer.fontFamily
                            font.pixelSize: dialogLayer.unit
                            color: "#555555"
                        }
                    }
                    TextField {
                        id: field
                        objectName: "alertField"
                        width: parent.width
                        visible: alert.withInput
                        font.family: dialogLayer.fontFamily
                        font.pixelSize: dialogLayer.unit
                        color: "#333333"
                        selectByMouse: true
                        background: Rectangle {
                            implicitHeight: dialogLayer.unit * 2.4
                            color: "#FFFFFF"
                            border.width: field.activeFocus ? 2 : 1
                            border.color: field.activeFocus ? dialogLayer.activeColor : "#B8B8B8"
                            radius: 2
                        }
                        onAccepted: alert.finish(1)
                        Keys.onEscapePressed: alert.dismiss()
                    }
                    Flow {
                        id: buttonRow
                        width: parent.width
                        spacing: dialogLayer.unit / 2
                        layoutDirection: alert.stacked ? Qt.LeftToRight : Qt.RightToLeft

                        Repeater {
                            // Right to left aligns a row to the right edge; reversed, it still reads in the
                            // given order.
                            model: alert.stacked ? alert.buttons : alert.buttons.slice().reverse()

                            Rectangle {
                                id: button
                                objectName: "dialogButton_" + modelData.number
                                readonly property int position: modelData.position
                                readonly property bool isCurrent: alert.current === position
                                width: alert.stacked ? buttonRow.width
                                                     : Math.max(label.implicitWidth + 2 * dialogLayer.unit, 5 * dialogLayer.unit)
                                height: dialogLayer.unit * 2.6
                                radius: dialogLayer.unit / 6
                                color: tap.pressed ? dialogLayer.activeColor : "#FFFFFF"
                                border.width: isCurrent ? 2 : 0
                                border.color: dialogLayer.activeColor

                                Text {
                                    id: label
                                    anchors.centerIn: parent
                                    text: modelData.text
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    width: Math.min(implicitWidth, button.width - dialogLayer.unit)
                                    horizontalAlignment: Text.AlignHCenter
                                    font.family: dialogLayer.fontFamily
                                    font.bold: true
                                    font.pixelSize: dialogLayer.unit
                                    color: tap.pressed ? "#FFFFFF" : dialogLayer.activeColor
                                }
                                MouseArea {
                                    id: tap
                                    anchors.fill: parent
                                    onClicked: alert.finish(modelData.number)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: toast
        objectName: "toast"
        z: 2
        property bool showing: false
        property int duration: 0
        property alias text: toastText.text

        function showNext() {
            const next = dialogLayer.toastQueue.shift();
            if (!next) {
                showing = false;
                return;
            }
            text = next.text;
            duration = next.duration;
            showing = true;
            stay.duration = Math.max(0, duration - 350);
            appear.restart();
        }

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: dialogLayer.height / 8
        width: Math.min(toastText.implicitWidth + 2 * dialogLayer.unit, dialogLayer.width - 4 * dialogLayer.unit)
        height: toastText.height + dialogLayer.unit
        radius: height / 2
        color: "#E6323232"
        opacity: 0
        visible: opacity > 0

        Text {
            id: toastText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, dialogLayer.width - 6 * dialogLayer.unit)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            // A toast is a short notice, never a page: the rest of a long text is left out.
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.family: dialogLayer.fontFamily
            font.pixelSize: dialogLayer.unit
            color: "#FFFFFF"
        }

        SequentialAnimation {
            id: appear
            NumberAnimation { target: toast; property: "opacity"; to: 1; duration: 150 }
            PauseAnimation { id: stay }
            NumberAnimation { target: toast; property: "opacity"; to: 0; duration: 200 }
            ScriptAction { script: toast.showNext() }
        }
    }
}
