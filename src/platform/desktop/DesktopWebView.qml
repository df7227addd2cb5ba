import QtQml
import QtWebView

// Placed by its owner in window pixels; every change of a load goes to the owner, which rules on it.
WebView {
    required property QtObject control
    onLoadingChanged: (request) => control.reportLoad(request.url, request.status, request.errorString)
}
