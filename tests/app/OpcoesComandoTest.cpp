// The option words shared by `cop` and `planilha-tribunal`: what each word list leaves in the
// options, which code ends the command and what it printed; and which --month values are a month.
#include "app/cli/Command.h"
#include "app/cli/OpcoesComando.h"
#include "app/cli/PrompterLinhaComando.h"

#include <gtest/gtest.h>

using namespace tcepe::cli;

namespace {

// Each test runs leOpcoesComando through the helper le. The helper captures both standard streams
// around one call that uses a fixed usage text, two text options (one with two spellings) and one
// flag. Each case can then check the returned code and everything printed together. mesDaOpcao is
// checked on its own against a table of month texts.
const QString kUso = QStringLiteral("teste --out ARQUIVO [--force]");

// Everything one parse leaves behind: the fields it filled, its return value (empty when the
// command goes on) and the text each stream received.
struct Lidas {
    QString saida, de;
    bool force = false;
    std::optional<int> fim;
    QString stdout_, stderr_;
};

Lidas le(const QStringList &args)
{
    Lidas l;
    // Capture starts before the call and the Get calls after it end the capture, so each le call
    // sees only its own output.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // --from and --de write to the same field, so whichever comes later in the words sets it.
    l.fim = leOpcoesComando(args, kUso,
                            {{{QStringLiteral("--out")}, &l.saida}, {{QStringLiteral("--from"), QStringLiteral("--de")}, &l.de}},
                            {{QStringLiteral("--force"), &l.force}});
    l.stdout_ = QString::fromStdString(testing::internal::GetCapturedStdout());
    l.stderr_ = QString::fromStdString(testing::internal::GetCapturedStderr());
    return l;
}

// The exact stderr text for a refused word: the usage line is joined to the message by a \r,
// framed by linha under the Atenção title, and ends in a newline.
QString recusada(const QString &palavra)
{
    return PrompterLinhaComando::linha(QStringLiteral("Atenção"),
                                       QStringLiteral("Opção inválida: %1\rUso: tcepe-cli [--home PASTA] %2").arg(palavra, kUso)) +
           QLatin1Char('\n');
}

TEST(OpcoesComando, WordsFillTheOptionsInOrder)
{
    const Lidas l = le({QStringLiteral("--de"), QStringLiteral("01/03/2024"), QStringLiteral("--force"), QStringLiteral("--out"),
                        QStringLiteral("a.txt"), QStringLiteral("--from"), QStringLiteral("02/03/2024")});
    EXPECT_FALSE(l.fim);
    EXPECT_EQ(l.saida, QStringLiteral("a.txt"));
    EXPECT_EQ(l.de, QStringLiteral("02/03/2024")); // either name, the last one given
    EXPECT_TRUE(l.force);
    EXPECT_TRUE(l.stdout_.isEmpty());
    EXPECT_TRUE(l.stderr_.isEmpty());
}

TEST(OpcoesComando, HelpAndBadWordsEndTheCommand)
{
    // Word order decides the outcome. Help before a bad word gives Sucesso and the usage on
    // stdout. A bad word first is refused before the later --help. A name with no value (--out
    // last), a name in another case and a bare word are refused and name that word.
    const struct {
        QStringList args;
        int fim;
        QString stdout_, stderr_;
    } casos[] = {
        {{QStringLiteral("--out"), QStringLiteral("a"), QStringLiteral("-h")}, Sucesso,
         QStringLiteral("Uso: tcepe-cli [--home PASTA] ") + kUso + QLatin1Char('\n'), {}},
        {{QStringLiteral("--help"), QStringLiteral("--bogus")}, Sucesso,
         QStringLiteral("Uso: tcepe-cli [--home PASTA] ") + kUso + QLatin1Char('\n'), {}},
        {{QStringLiteral("--bogus"), QStringLiteral("--help")}, Interrompido, {}, recusada(QStringLiteral("--bogus"))},
        {{QStringLiteral("--force"), QStringLiteral("--out")}, Interrompido, {}, recusada(QStringLiteral("--out"))},
        {{QStringLiteral("--Out"), QStringLiteral("a")}, Interrompido, {}, recusada(QStringLiteral("--Out"))},
        {{QStringLiteral("a.txt")}, Interrompido, {}, recusada(QStringLiteral("a.txt"))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Lidas l = le(c.args);
        // Stops this case when the command was not ended, so *l.fim below is never read empty.
        ASSERT_TRUE(l.fim);
        EXPECT_EQ(*l.fim, c.fim);
        EXPECT_EQ(l.stdout_, c.stdout_);
        EXPECT_EQ(l.stderr_, c.stderr_);
    }
}

TEST(OpcoesComando, MonthIsOneToTwelveInAtMostTwoDigits)
{
    // Accepted: 1 to 12 in one or two digits, surrounding blanks allowed (" 03 " gives 3). Zero,
    // 13, three digits, a sign, empty text and trailing letters give nullopt.
    const struct {
        const char *texto;
        std::optional<int> mes;
    } casos[] = {
        {"1", 1},           {"01", 1},           {" 03 ", 3},         {"12", 12},          {"0", std::nullopt},
        {"00", std::nullopt}, {"13", std::nullopt}, {"003", std::nullopt}, {"-1", std::nullopt},
        {"", std::nullopt},  {"ma", std::nullopt}, {"3a", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(mesDaOpcao(QString::fromUtf8(c.texto)), c.mes);
    }
}

} // namespace
