/*
 * Prints each message, question and choice as one "[title] text" line on standard error. A
 * question returns the answer fixed at construction. A choice, or a question whose answer is
 * Perguntar, throws SemResposta instead of waiting for input.
 */
#include "CliPrompter.h"

#include <cstdio>

namespace tcepe::cli {

QString CliPrompter::linha(const QString &title, const QString &text)
{
    // CR LF is replaced first, then any lone CR, so "a\r\nb" yields one line break rather than
    // two.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QLatin1Char('[') + title + QStringLiteral("] ") + t;
}

void CliPrompter::message(const QString &title, const QString &text, Icon)
{
    std::fprintf(stderr, "%s\n", linha(title, text).toUtf8().constData());
}

bool CliPrompter::question(const QString &title, const QString &text)
{
    std::fprintf(stderr, "%s\n", linha(title, text).toUtf8().constData());
    switch (padrao_) {
    case Padrao::Sim: return true;
    case Padrao::Nao: return false;
    case Padrao::Perguntar: break;
    }
    throw SemResposta{title, text};
}

int CliPrompter::choice(const QString &title, const QString &text, const QStringList &, Icon)
{
    std::fprintf(stderr, "%s\n", linha(title, text).toUtf8().constData());
    throw SemResposta{title, text};
}

} // namespace tcepe::cli
