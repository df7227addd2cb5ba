/*
 * Makes web views through one replaceable factory. With none set, or when it returns null, create
 * gives an empty pointer; otherwise the caller owns the view.
 */
#include "platform/EmbeddedWebView.h"

namespace
{
EmbeddedWebView::Factory &factory()
{
    static EmbeddedWebView::Factory make;
    return make;
}
} // namespace

std::unique_ptr<EmbeddedWebView> EmbeddedWebView::create()
{
    return std::unique_ptr<EmbeddedWebView>(factory() ? factory()() : nullptr);
}

void EmbeddedWebView::setFactory(Factory make)
{
    factory() = std::move(make);
}
