import QtQuick

// The container's content inside a flickable; the C++ side owns the content item and the scroll switch.
Flickable {
    required property QtObject control
    anchors.fill: parent
    contentWidth: width
    contentHeight: control.contentHeight
    interactive: control.verticalScrollEnabled
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    onContentYChanged: control.scrollY = contentY
    Connections {
        target: control
        function onScrollYChanged() {
            if (contentY !== control.scrollY)
                contentY = control.scrollY
        }
    }
    Component.onCompleted: {
        control.content.parent = contentItem
        control.content.width = Qt.binding(function() { return width })
    }
}
