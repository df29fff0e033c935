// The application-wide handler: classification, the box, the reconnection after a lost
// connection; and `TrataErroBanco`, which reads the host's constraint names and lock states.
#include "TratadorErros.h"

#include "core/Session.h"

#include <cstdio>

namespace tcepe {

namespace {

TratadorErros *tratadorInstalado = nullptr;

// The fallback before any handler is installed: "[title] text" on standard error.
class PrompterSaidaErro : public Prompter {
public:
    void message(const QString &title, const QString &text, Icon) override
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::fprintf(stderr, "[%s] %s\n", title.toUtf8().constData(), t.toUtf8().constData());
    }
    bool question(const QString &title, const QString &text) override
    {
        message(title, text, Icon::Question);
        return false;
    }
    int choice(const QString &title, const QString &text, const QStringList &, Icon icon) override
    {
        message(title, text, icon);
        return -1;
    }
};

// From the start of `nome` up to and including the next double quote, after a line feed.
QString detalhe(const QString &mensagem, const QString &maiuscula, const QString &nome)
{
    // Positions are found in the uppercased copy and used on the original message, so both must
    // have the same length. With nome "FK_" and a message containing `constraint "FK_X" on`, the
    // quote after FK_X ends the slice and the result is a line feed followed by `FK_X"`; with no
    // quote after it, the rest of the message is taken.
    const qsizetype i = maiuscula.indexOf(nome);
    const qsizetype aspas = mensagem.indexOf(QLatin1Char('"'), i);
    return QStringLiteral("\n") + (aspas < 0 ? mensagem.mid(i) : mensagem.mid(i, aspas - i + 1));
}

QString valorConfig(db::Connection &c, const QString &parametro)
{
    // Reads module CONTAS; a missing row gives an empty string, and a found VALOR is trimmed, so "
    // N " compares equal to "N".
    const db::Rows r = c.query(QStringLiteral("SELECT A.* FROM CONFIG_ORVA A WHERE A.modulo = ? AND A.parametro = ?"),
                               {QStringLiteral("CONTAS"), parametro});
    return r.empty() ? QString() : r.front()[QStringLiteral("VALOR")].toString().trimmed();
}

} // namespace

bool TrataErroBanco(const QString &mensagem, const AmbienteErroBanco &ambiente)
{
    PrompterSaidaErro saidaErro;
    // Without a prompter every box goes to standard error through the fallback class.
    Prompter &p = ambiente.prompter ? *ambiente.prompter : saidaErro;
    // Each test below runs on this uppercased copy and none excludes another, so one message can
    // show several boxes (one with both "FK_" and "PK_" shows two); `mostrou` records whether any
    // was shown.
    const QString u = maiusculasAscii(mensagem);
    const QString atencao = QStringLiteral("Atenção");
    const QString erro = QStringLiteral("Erro");
    bool mostrou = false;
    auto mostra = [&](const QString &titulo, const QString &texto, Icon icone) {
        p.message(titulo, texto, icone);
        mostrou = true;
    };
    // Without a connection factory this throws, and the catch around each use swallows it: case A
    // then shows nothing and case H falls to the general message.
    auto abre = [&]() -> db::Connection {
        if (!ambiente.conexaoSeparada)
            throw std::runtime_error("sem conexão separada");
        return ambiente.conexaoSeparada();
    };

    // A: a duplicate detail of a payment deduction.
    if (u.contains(QStringLiteral("UNQ1_DESCON_DETALHE")) && u.contains(QStringLiteral("_RECEIT_DESCON_DETALHE"))
        && u.contains(QStringLiteral("_DESCSUB")) && u.contains(QStringLiteral("_SUBORD"))) {
        try {
            db::Connection c = abre();
            const QString receita = valorConfig(c, QStringLiteral("RECEITA_DETALHE"));
            const QString desconto = valorConfig(c, QStringLiteral("CTA_PAG_DESCO"));
            c.close();
            // Case A shows its box only when either parameter is "N"; otherwise, or when reading
            // them fails, nothing is shown here and the later tests or the general message decide.
            if (receita == QLatin1String("N") || desconto == QLatin1String("N"))
                mostra(atencao,
                       QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                                      "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                                      "pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta "
                                      "Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre "
                                      "independente do Detalhamento da Conta Corrente possuir data de encerramento. \r\r"
                                      "Descrição do problema: \r")
                           + mensagem,
                       Icon::Warning);
        } catch (...) {
            // the separate connection is released by its destructor
        }
    }
    // B: a deadlock ends the program once the box is closed.
    if (u.contains(QStringLiteral("DEADLOCK"))) {
        mostra(atencao,
               QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema "
                              "entre em contato com seu representante ou suporte técnico, informando o problema abaixo.\r\r"
                              "Descrição do problema: \r")
                   + mensagem,
               Icon::Warning);
        // The tests continue after the deadlock box, so a later match can still show another box;
        // under `TratadorErros` this callback is `pedirEncerramento`.
        if (ambiente.encerrar)
            ambiente.encerrar();
    }
    if (u.contains(QStringLiteral("VALOR_MENOR_ANULADO")))
        mostra(erro,
               QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                              "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
                   + detalhe(mensagem, u, QStringLiteral("VALOR_MENOR_ANULADO")),
               Icon::Error);
    if (u.contains(QStringLiteral("FK_")))
        mostra(erro,
               QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
                              "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
                   + detalhe(mensagem, u, QStringLiteral("FK_")),
               Icon::Error);
    // The text appended to this box is the uppercased copy, not the message as the engine wrote
    // it.
    if (u.contains(QStringLiteral("UNIQUE INDEX")) || u.contains(QStringLiteral("PK_")))
        mostra(erro,
               QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                              "cancelada.\r")
                   + u,
               Icon::Error);
    // The data layer's "must have a value" is the engine's not-null validation here.
    if (u.contains(QStringLiteral("MUST HAVE A VALUE"))
        || (u.contains(QStringLiteral("VALIDATION ERROR FOR COLUMN")) && u.contains(QStringLiteral("*** NULL ***"))))
        mostra(erro, QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"),
               Icon::Error);
    if (u.contains(QStringLiteral("COLUMN UNKNOWN")))
        mostra(erro,
               QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                              "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                              "Encontrado:")
                   + u,
               Icon::Error);
    // H: the host's maintenance lock.
    if (u.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || u.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        // The search strings above keep ç, ã and ó lowercase because only ASCII letters of the
        // copy are uppercased. Only BLOQBANCO equal to "S" gives the maintenance-lock box with who
        // locked the database and why; an empty CADCLI or any other value shows the engine's
        // message alone.
        try {
            db::Connection c = abre();
            const db::Rows r = c.query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            c.close();
            const bool bloqueado = !r.empty() && r.front()[QStringLiteral("BLOQBANCO")].toString() == QLatin1String("S");
            if (bloqueado)
                mostra(erro,
                       QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                                      "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ")
                           + r.front()[QStringLiteral("BLOQNOME")].toString() + QStringLiteral("\rMensagem do usuário: ")
                           + r.front()[QStringLiteral("BLOQMSG")].toString() + QStringLiteral("\r\rErro:") + mensagem,
                       Icon::Error);
            else
                mostra(erro, mensagem, Icon::Error);
        } catch (...) {
            // swallowed: the general message follows
        }
    }
    // The general message guarantees at least one box, so the function returns true whenever it
    // returns normally.
    if (!mostrou)
        mostra(erro, QStringLiteral("Ocorreram Problemas...\r") + mensagem, Icon::Error);
    return mostrou;
}

TratadorErros::TratadorErros(Prompter &prompter, DadosSuporte suporte) : prompter_(prompter), suporte_(std::move(suporte))
{
}

TratadorErros::~TratadorErros()
{
    // Only the installed handler clears the global pointer, so destroying another handler never
    // unhooks the current one.
    if (tratadorInstalado == this)
        tratadorInstalado = nullptr;
}

void TratadorErros::instalar()
{
    // The last handler installed wins; no previous handler is remembered or restored.
    tratadorInstalado = this;
}

TratadorErros *TratadorErros::instalado()
{
    return tratadorInstalado;
}

TratadorErros &TratadorErros::atual()
{
    if (tratadorInstalado)
        return *tratadorInstalado;
    // Before any installation a single reserve handler, built on first use, writes to standard
    // error and has no session, so it never reconnects.
    static PrompterSaidaErro saida;
    static TratadorErros reserva(saida);
    return reserva;
}

void TratadorErros::setSessao(Tdm *dm)
{
    // The lambdas below hold the raw `dm`, so the session must outlive them or be detached with
    // `setSessao(nullptr)`, which clears both.
    if (!dm) {
        reconectar_ = nullptr;
        conexaoSeparada_ = nullptr;
        return;
    }
    reconectar_ = [dm] { dm->reconectar(); };
    // The separate connection opens the year's database anew with the session's settings,
    // independent of `Conexao`.
    conexaoSeparada_ = [dm] { return db::Connection::open(dm->nomeBase(), dm->settings()); };
}

void TratadorErros::pedirEncerramento() noexcept
{
    // The flag is set even when no callback is set or the callback throws; its exceptions are
    // swallowed because the method is noexcept.
    encerramentoPedido_ = true;
    try {
        if (encerrar_)
            encerrar_();
    } catch (...) {
        std::fputs("[Erro] falha ao encerrar o programa\n", stderr);
    }
}

void TratadorErros::tratar(std::exception_ptr erro) noexcept
{
    if (!erro)
        return;
    try {
        // Rethrown only to recognise SessionEnded; every other type goes on to `descreveErro` and
        // the box.
        std::rethrow_exception(erro);
    } catch (const SessionEnded &) {
        // its message was already shown; the program can't go on
        pedirEncerramento();
        return;
    } catch (...) {
    }
    if (const auto d = descreveErro(erro))
        mostrar(*d, 0);
}

void TratadorErros::mostrar(const ErroDescrito &erro, int profundidade) noexcept
{
    try {
        const MensagemErro m = classificaErro(erro, suporte_);
        prompter_.message(m.titulo, m.texto, m.icone);
        // A reconnection that fails is shown once, without another attempt.
        if (m.reconectar && reconectar_ && profundidade == 0) {
            try {
                reconectar_();
            } catch (...) {
                if (const auto d = descreveErro(std::current_exception()))
                    mostrar(*d, profundidade + 1);
            }
        }
    } catch (...) {
        // If classifying or showing fails, the raw message still reaches standard error.
        std::fprintf(stderr, "[Atenção] %s\n", erro.mensagem.toUtf8().constData());
    }
}

bool TratadorErros::trataErroBanco(const QString &mensagem) noexcept
{
    try {
        AmbienteErroBanco a;
        a.prompter = &prompter_;
        a.conexaoSeparada = conexaoSeparada_;
        a.encerrar = [this] { pedirEncerramento(); };
        return TrataErroBanco(mensagem, a);
    } catch (...) {
        std::fprintf(stderr, "[Erro] Ocorreram Problemas...\n%s\n", mensagem.toUtf8().constData());
        // A failure inside the database handler still counts as handled, so callers see true as
        // they do from `TrataErroBanco`.
        return true;
    }
}

bool TrataErroBanco(const QString &mensagem)
{
    // Goes through whichever handler is installed, or the reserve one that writes to standard
    // error.
    return TratadorErros::atual().trataErroBanco(mensagem);
}

} // namespace tcepe
