import QtQuick

// Draws what the button's C++ side resolved for its state: the skin stretched to the button, the icon
// and the label at the places computed there.
Item {
    required property QtObject control
    anchors.fill: parent

    Item {
        id: skin
        width: control.skinSize.width
        height: control.skinSize.height
        transform: Scale {
            xScale: skin.width > 0 ? control.width / skin.width : 1
            yScale: skin.height > 0 ? control.height / skin.height : 1
        }
        Repeater {
            model: control.skinLayers
            delegate: SkinLayer {}
        }
    }
    Item {
        x: control.iconRect.x
        y: control.iconRect.y
        Repeater {
            model: control.iconLayers
            delegate: SkinLayer {}
        }
    }
    Text {
        visible: control.labelVisible
        x: control.labelRect.x
        y: control.labelRect.y
        // Never past the button's own edge: a text that does not fit shrinks, and only below a readable
        // size is it cut with "…".
        width: Math.max(0, Math.min(control.labelRect.width, control.width - control.labelRect.x))
        height: control.labelRect.height
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(8, Math.round(control.labelFont.pixelSize * 0.6))
        elide: Text.ElideRight
        text: control.label
        font: control.labelFont
        color: control.labelColor
        textFormat: Text.PlainText
    }
}
