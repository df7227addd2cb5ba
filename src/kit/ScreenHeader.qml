import QtQuick

// The stock header: a white band with the title centred in the area the header leaves it.
Item {
    required property QtObject control
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
    }
    Text {
        x: control.titleArea.x
        y: control.titleArea.y
        width: control.titleArea.width
        height: control.titleArea.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: control.title
        font: control.titleFont
        color: control.titleColor
        // A long title shrinks to its place; only below a readable size is it cut with "…".
        fontSizeMode: Text.Fit
        minimumPixelSize: 10
        elide: Text.ElideRight
    }
}
