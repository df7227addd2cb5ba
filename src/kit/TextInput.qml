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
    Text {
        x: control.paddingLeft
        anchors.verticalCenter: control.multiline ? undefined : parent.verticalCenter
        visible: control.text === "" && !editorLoader.editorFocused
        text: control.prompt
        font: control.promptFont
        color: control.promptColor
    }
    Loader {
        id: editorLoader
        property bool editorFocused: item ? item.activeFocus : false
        x: control.paddingLeft
        width: parent.width - control.paddingLeft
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
