#pragma once

#include "kit/KitControl.h"

#include <QColor>
#include <QFont>
#include <QVariantList>

// A text input on the platform's text editor (one line or several), with a background skin stretched to
// the input, a prompt shown while it is empty and unfocused, and a left padding.
class TextInput : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY lookChanged)
    Q_PROPERTY(QFont promptFont READ promptFont NOTIFY lookChanged)
    Q_PROPERTY(QColor promptColor READ promptColor NOTIFY lookChanged)
    Q_PROPERTY(QFont editorFont READ editorFont NOTIFY lookChanged)
    Q_PROPERTY(QColor editorColor READ editorColor NOTIFY lookChanged)
    Q_PROPERTY(int editorHints READ editorHints NOTIFY lookChanged)
    Q_PROPERTY(bool multiline READ isMultiline NOTIFY lookChanged)
    Q_PROPERTY(QVariantList backgroundLayers READ backgroundLayers NOTIFY lookChanged)
    Q_PROPERTY(QSizeF backgroundSize READ backgroundSize NOTIFY lookChanged)
    Q_PROPERTY(double paddingLeft READ paddingLeft NOTIFY lookChanged)
    Q_PROPERTY(bool editable READ isEditable WRITE setEditable NOTIFY lookChanged)
public:
    TextInput();

    QString text() const { return _text; }
    void setText(const QString &text);
    QString prompt() const { return _prompt; }
    void setPrompt(const QString &prompt);
    bool isEditable() const { return _editable; }
    void setEditable(bool editable);

    TextEditorSettings editor() const { return _editor; }
    void setEditor(const TextEditorSettings &editor);
    QFont promptFont() const { return _promptFormat.font(); }
    QColor promptColor() const { return _promptFormat.color; }
    QFont editorFont() const;
    QColor editorColor() const { return _editor.color; }
    int editorHints() const;
    bool isMultiline() const { return _editor.multiline; }
    QVariantList backgroundLayers() const { return _background.toVariant(); }
    QSizeF backgroundSize() const { return _background.size; }
    double paddingLeft() const { return _paddingLeft; }

    // Called by the look when the editor gains or loses focus and when the operator types or confirms.
    Q_INVOKABLE void editorFocusChanged(bool focused);
    Q_INVOKABLE void editorTextEdited(const QString &text);
    Q_INVOKABLE void editorAccepted();
    // Asks the look to give the editor focus, or to take it away.
    void setFocusOnEditor(bool focused);

Q_SIGNALS:
    void textChanged();
    void lookChanged();
    void focusIn();
    void focusOut();
    void enter();
    void editorFocusRequested(bool focused);

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/TextInput.qml"); }
    void applyStyle(const ControlStyle &style) override;

private:
    QString _text;
    QString _prompt;
    bool _editable = true;
    bool _focused = false;
    TextEditorSettings _editor;
    LabelFormat _promptFormat;
    Skin _background;
    double _paddingLeft = 0;
};
