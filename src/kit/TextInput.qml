import QtQuick

// The platform's editor laid over the input; everything it does is handed to the C++ side.
Item {
    id: root
    required property QtObject control
    anchors.fill: parent

    Item {
        id: background
        width: control.backgroundSize.width
        height: control.backgroundSize.height
        transform: Scale {
            xScale: background.width > 0 ? control.width / background.width : 1
            yScale: background.height > 0 ? control.height / background.height : 1
        }
        Repeater {
            model: control.backgroundLayers
            delegate: SkinLayer {}
        }
    }
    // Text stays clear of the right edge by half the left padding: a button may sit right after it.
    readonly property real textWidth: Math.max(0, width - control.paddingLeft * 1.5)
    Text {
        x: control.paddingLeft
        width: root.textWidth
        anchors.verticalCenter: control.multiline ? undefined : parent.verticalCenter
        visible: control.text === "" && !editorLoader.editorFocused
        text: control.prompt
        font: control.promptFont
        color: control.promptColor
        // A prompt too long for its field wraps in a box of several lines and shrinks in one line.
        wrapMode: control.multiline ? Text.WordWrap : Text.NoWrap
        fontSizeMode: control.multiline ? Text.FixedSize : Text.HorizontalFit
        minimumPixelSize: Math.max(8, Math.round(control.promptFont.pixelSize * 0.5))
        elide: Text.ElideRight
        Binding on height {
            when: control.multiline
            value: root.height
        }
    }
    // Out of focus a one-line text longer than its field is shown whole, smaller, instead of cut.
    Text {
        x: control.paddingLeft
        width: root.textWidth
        anchors.verticalCenter: parent.verticalCenter
        visible: !control.multiline && control.text !== "" && !editorLoader.editorFocused
        text: control.text
        font: control.editorFont
        color: control.editorColor
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(8, Math.round(control.editorFont.pixelSize * 0.5))
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    Loader {
        id: editorLoader
        property bool editorFocused: item ? item.activeFocus : false
        x: control.paddingLeft
        width: root.textWidth
        height: parent.height
        sourceComponent: control.multiline ? multiLine : singleLine
        onEditorFocusedChanged: control.editorFocusChanged(editorFocused)
    }
    Connections {
        target: control
        function onEditorFocusRequested(focused) {
            if (!editorLoader.item)
                return
            if (focused)
                editorLoader.item.forceActiveFocus()
            else
                editorLoader.item.focus = false
        }
    }
    Component {
        id: singleLine
        TextInput {
            verticalAlignment: TextInput.AlignVCenter
            autoScroll: activeFocus
            opacity: activeFocus ? 1 : 0
            text: control.text
            font: control.editorFont
            color: control.editorColor
            inputMethodHints: control.editorHints
            readOnly: !control.editable
            clip: true
            onTextEdited: control.editorTextEdited(text)
            onAccepted: control.editorAccepted()
        }
    }
    Component {
        id: multiLine
        TextEdit {
            text: control.text
            font: control.editorFont
            color: control.editorColor
            inputMethodHints: control.editorHints
            readOnly: !control.editable
            wrapMode: TextEdit.Wrap
            clip: true
            onTextChanged: if (text !== control.text) control.editorTextEdited(text)
        }
    }
}
