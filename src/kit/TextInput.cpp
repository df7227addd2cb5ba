/*
 * Keeps an input's text, prompt and style, and tells its look about changes by signals. Typing
 * returns through editorTextEdited() to setText(), while focus changes and confirmation are passed
 * on as signals.
 */
#include "kit/TextInput.h"

#include <QFontMetricsF>

TextInput::TextInput() : KitControl(ControlKind::TextInput) {}

void TextInput::setText(const QString &text)
{
    // Stops the round trip when a listener writes the same text back.
    if (_text == text)
        return;
    _text = text;
    Q_EMIT textChanged();
}

void TextInput::setPrompt(const QString &prompt)
{
    _prompt = prompt;
    Q_EMIT lookChanged();
}

void TextInput::setEditable(bool editable)
{
    _editable = editable;
    Q_EMIT lookChanged();
}

void TextInput::setEditor(const TextEditorSettings &editor)
{
    _editor = editor;
    Q_EMIT lookChanged();
}

QFont TextInput::editorFont() const
{
    return LabelFormat{_editor.family, _editor.size, _editor.color, false, 0}.font();
}

int TextInput::editorHints() const
{
    int hints = Qt::ImhNone;
    if (!_editor.autoCapitalize)
        hints |= Qt::ImhNoAutoUppercase;
    if (!_editor.autoCorrect)
        hints |= Qt::ImhNoPredictiveText;
    return hints;
}

void TextInput::applyStyle(const ControlStyle &style)
{
    applySizes(style);
    // A style without a background, editor or prompt format keeps the current one; the padding is
    // always taken over.
    if (!style.background.isNull())
        _background = style.background;
    if (style.editor)
        _editor = *style.editor;
    if (style.promptFormat)
        _promptFormat = *style.promptFormat;
    _paddingLeft = style.paddingLeft;
    // Read after _editor is replaced, so the height fits the new font: a background 40 high with a
    // line of 48 gives 48.
    const QFont f = editorFont();
    setNaturalSize(
        QSizeF(_background.size.width(), qMax(_background.size.height(), QFontMetricsF(f).height())));
    Q_EMIT lookChanged();
}

void TextInput::editorFocusChanged(bool focused)
{
    // Repeated reports are dropped, so focusIn and focusOut alternate.
    if (_focused == focused)
        return;
    _focused = focused;
    Q_EMIT focused ? focusIn() : focusOut();
}

void TextInput::editorTextEdited(const QString &text)
{
    setText(text);
}

void TextInput::editorAccepted()
{
    Q_EMIT enter();
}

void TextInput::setFocusOnEditor(bool focused)
{
    // Only a request; _focused changes once editorFocusChanged() is called.
    Q_EMIT editorFocusRequested(focused);
}
