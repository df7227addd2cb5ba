import QtQuick

// The home screen's look: logo band, data panel and control bar. The panel and the bar are moved by
// the screen's C++ side (found by their object names), which also puts the buttons into the bar.
Item {
    id: look
    required property QtObject control
    anchors.fill: parent

    readonly property real s: control.layoutScale
    readonly property real logoLeft: (width - control.logoSize.width) / 2
    // The lines start under the logo's left edge but may run on to the panel's right edge: the logo is
    // far narrower than a tablet's panel, and a name cut beside empty room reads as a fault.
    readonly property real lineWidth: width - logoLeft - 20 * s
    readonly property real barHeight: 200 * s

    Rectangle {
        id: logoBand
        y: control.headerHeight
        width: look.width
        height: control.logoSize.height * 1.8
        color: "#ffffff"
        Image {
            anchors.centerIn: parent
            width: control.logoSize.width
            height: control.logoSize.height
            source: control.logoSource
        }
    }

    Rectangle {
        id: panel
        objectName: "dataPanel"
        y: logoBand.y + logoBand.height
        width: look.width
        height: lines.height + 20 * look.s
        color: control.panelColor

        Rectangle {
            id: progressBar
            visible: control.barVisible
            width: control.barWidth
            height: 5
            y: progressSlot.y + lines.y
            color: "#ffffff"
        }

        Column {
            id: lines
            x: look.logoLeft
            y: 20 * look.s
            spacing: 4 * look.s
            Text {
                width: look.lineWidth
                elide: Text.ElideRight
                text: control.scannerName
                font: control.labelFont("scanner-label-data")
                color: control.labelColor("scanner-label-data")
            }
            Text {
                width: look.lineWidth
                elide: Text.ElideRight
                text: control.serialLine
                font: control.labelFont("scanner-label-data-subline")
                color: control.labelColor("scanner-label-data-subline")
            }
            Item {
                id: progressSlot
                width: 1
                height: 5 + 6 * look.s
            }
            Text {
                text: control.percent
                font: control.labelFont("scanner-label-data-progress")
                color: control.labelColor("scanner-label-data-progress")
            }
            Text {
                width: look.lineWidth
                elide: Text.ElideRight
                text: control.stateText
                font: control.labelFont("scanner-label-data-subline")
                color: control.labelColor("scanner-label-data-subline")
            }
            Text {
                visible: control.timeVisible
                text: control.elapsedTime
                font: control.labelFont("scanner-label-data-subline")
                color: control.labelColor("scanner-label-data-subline")
            }
            Text {
                text: ""
                font: control.labelFont("scanner-label-data-procent")
                color: control.labelColor("scanner-label-data-procent")
            }
        }
    }

    Rectangle {
        objectName: "controlBar"
        readonly property real lifted: look.height - 1.5 * look.barHeight - 40 * look.s
        // Lifted by 40 where that leaves room for the band, the panel and half the bar above it.
        y: lifted >= panel.y + panel.height + look.barHeight / 2 ? lifted : look.height - 1.5 * look.barHeight
        width: look.width
        height: look.barHeight
        color: "#006ab3"
    }
}
