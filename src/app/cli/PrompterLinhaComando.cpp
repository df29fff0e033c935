/*
 * Implements the command-line Prompter: each message goes to one text stream as a single "[title]
 * text" line, flushed at once. question and choice look up the answer for the current step through
 * Respostas::para, echo the chosen answer and return it, or throw PerguntaSemResposta when no
 * answer applies. setEtapa must be called before a step's questions for that step's --answer to be
 * used.
 */
#include "PrompterLinhaComando.h"

#include <cstdio>

namespace tcepe::cli {

namespace {

// The buttons of a choice that the flags answer: {yes, no}.
struct ParDeBotoes {
    const char *sim;
    const char *nao;
};
// The single known pair; choice looks for both captions among the buttons, ampersands included.
constexpr ParDeBotoes kPares[] = {{"&Já efetuei!", "&Vou efetuar!"}};

} // namespace

std::optional<bool> Respostas::para(int etapa) const
{
    const auto r = porEtapa.find(etapa);
    // A step's own answer beats the general one: with --yes and --answer 4=no, step 4 gets false
    // and step 5 true.
    return r != porEtapa.end() ? std::optional<bool>(r->second) : geral;
}

PrompterLinhaComando::PrompterLinhaComando(Respostas respostas)
    : stderr_(stderr), erros_(stderr_), respostas_(std::move(respostas))
{
}

PrompterLinhaComando::PrompterLinhaComando(Respostas respostas, QTextStream &erros)
    : erros_(erros), respostas_(std::move(respostas))
{
}

QString PrompterLinhaComando::linha(const QString &title, const QString &text)
{
    QString t = text;
    // "\r\n" is replaced before a lone "\r", so a Windows break becomes one newline rather than
    // two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QLatin1Char('[') + title + QStringLiteral("] ") + t;
}

void PrompterLinhaComando::escreve(const QString &texto)
{
    erros_ << texto << '\n';
    erros_.flush();
}

void PrompterLinhaComando::message(const QString &title, const QString &text, Icon)
{
    escreve(linha(title, text));
}

void PrompterLinhaComando::semResposta()
{
    escreve(etapa_ > 0 ? QStringLiteral("Pergunta da etapa %1 sem resposta: use --yes, --no ou --answer %1=yes|no.").arg(etapa_)
                       : QStringLiteral("Pergunta sem resposta: use --yes ou --no."));
    throw PerguntaSemResposta{etapa_};
}

bool PrompterLinhaComando::question(const QString &title, const QString &text)
{
    escreve(linha(title, text));
    const std::optional<bool> r = respostas_.para(etapa_);
    if (!r)
        semResposta();
    escreve(*r ? QStringLiteral("> Sim") : QStringLiteral("> Não"));
    return *r;
}

int PrompterLinhaComando::choice(const QString &title, const QString &text, const QStringList &buttons, Icon)
{
    escreve(linha(title, text));
    for (const ParDeBotoes &par : kPares) {
        const qsizetype sim = buttons.indexOf(QString::fromUtf8(par.sim));
        const qsizetype nao = buttons.indexOf(QString::fromUtf8(par.nao));
        if (sim < 0 || nao < 0)
            continue;
        const std::optional<bool> r = respostas_.para(etapa_);
        if (!r)
            semResposta();
        // The index is the button's position in the caller's list, so button order does not
        // matter.
        const qsizetype escolha = *r ? sim : nao;
        escreve(QStringLiteral("> ") + QString(buttons[escolha]).remove(QLatin1Char('&')));
        return int(escolha);
    }
    // Any other set of buttons cannot be answered by flags: the captions are listed without
    // ampersands and the command stops.
    QStringList legendas;
    for (const QString &b : buttons)
        legendas << QString(b).remove(QLatin1Char('&'));
    escreve(QStringLiteral("Pergunta sem resposta: a linha de comando não escolhe entre ") + legendas.join(QStringLiteral(", ")) +
            QLatin1Char('.'));
    throw PerguntaSemResposta{etapa_};
}

} // namespace tcepe::cli
