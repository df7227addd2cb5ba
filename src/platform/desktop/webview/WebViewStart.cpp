// Built as a module of its own and loaded with the first web view: linked into the app, the web view
// library starts the web engine (a quarter of a second, tens of MiB) before the first screen is drawn.
#include <QtGlobal>
#include <QtWebView>

extern "C" Q_DECL_EXPORT void qvStartWebView()
{
    QtWebView::initialize();
}
