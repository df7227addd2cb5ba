import QtQuick

// The picture stretched over the view; decoding runs on Qt Quick's image thread.
Image {
    required property QtObject control
    anchors.fill: parent
    asynchronous: true
    cache: false
    fillMode: Image.Stretch
    smooth: true
    source: control.source
    onStatusChanged: {
        if (status === Image.Ready)
            control.loadFinished(true, implicitWidth, implicitHeight)
        else if (status === Image.Error)
            control.loadFinished(false, 0, 0)
    }
}
