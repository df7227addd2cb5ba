import QtQuick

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
    // A bar of our own, as the stock style draws it (shown while the content moves, fading after it):
    // the stock scroll bar's module costs a first list more than the list itself.
    Rectangle {
        id: bar
        parent: flick
        x: flick.width - width - 2
        y: flick.visibleArea.yPosition * flick.height
        width: 6
        height: flick.visibleArea.heightRatio * flick.height
        radius: width / 2
        color: "#a0a0a0"
        opacity: 0
        visible: flick.control.scrollBarEnabled && flick.contentHeight > flick.height
        states: State {
            name: "active"
            when: flick.moving
            PropertyChanges { target: bar; opacity: 0.75 }
        }
        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 450 }
                NumberAnimation { target: bar; property: "opacity"; duration: 200; to: 0 }
            }
        }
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
