#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// One command line as the scanner reads it: a word, bare or quoted values, and options
// ("-name", optionally followed by a value). A quoted value ends at its closing quote even
// when an option follows without a blank.
struct CommandLine {
    QString word;
    QStringList values;             // values before the first option, and values of no option
    QMap<QString, QString> options; // name -> value ("" for flags)
    QStringList optionOrder;
    QString error; // "" when the line reads

    static CommandLine parse(const QString &line);
    bool has(const QString &option) const { return options.contains(option); }
    QString value(const QString &option) const { return options.value(option); }
};
