/*
 * Splits a line into tokens first and then sorts them into the word, values and options. Quoting
 * is remembered between the two passes, because a quoted "-5" is a value while a bare -5 is an
 * option. The first token has to be unquoted, as it is the command word.
 */
#include "CommandLine.h"

namespace
{
struct Token {
    QString text;
    bool quoted = false;
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
} // namespace

CommandLine CommandLine::parse(const QString &line)
{
    CommandLine result;
    QList<Token> tokens;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        Token token;
        if (line[i] == QLatin1Char('"')) {
            const int end = line.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0) {
                result.error = QStringLiteral("Unterminated quote");
                // The word read so far is kept, so the refusal can still name the command.
                if (!tokens.isEmpty() && !tokens.first().quoted)
                    result.word = tokens.first().text;
                return result;
            }
            token.text = line.mid(i + 1, end - i - 1);
            token.quoted = true;
            i = end + 1;
        } else {
            const int start = i;
            // A quote also ends bare text, so -name"a b" gives the option and its value without a
            // blank between them.
            while (i < n && !isBlank(line[i]) && line[i] != QLatin1Char('"'))
                ++i;
            token.text = line.mid(start, i - start);
        }
        tokens.append(token);
    }
    if (tokens.isEmpty() || tokens.first().quoted) {
        result.error = QStringLiteral("No command");
        return result;
    }
    result.word = tokens.takeFirst().text;
    for (int k = 0; k < tokens.size(); ++k) {
        const Token &token = tokens[k];
        const bool isOption =
            !token.quoted && token.text.size() > 1 && token.text.startsWith(QLatin1Char('-'));
        if (!isOption) {
            result.values.append(token.text);
            continue;
        }
        const QString name = token.text.mid(1);
        QString value;
        if (k + 1 < tokens.size()) {
            const Token &next = tokens[k + 1];
            // In `-a -b 1` the option a stays empty and b takes 1. A lone "-" is not taken as a
            // value here and is later read as a plain one.
            if (next.quoted || !next.text.startsWith(QLatin1Char('-'))) {
                value = next.text;
                ++k;
            }
        }
        // A repeated option keeps its last value, while optionOrder lists it each time.
        result.options.insert(name, value);
        result.optionOrder.append(name);
    }
    return result;
}
