import QtWebView

// Placed by its owner in window pixels; nothing else here.
WebView {
}
