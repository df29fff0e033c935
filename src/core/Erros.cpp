// The application-wide classification of errors: the engine's codes, the data layer's texts,
// conversions, then the general rules (structure messages, lost connection, generic text).
#include "Erros.h"

#include "core/DataPacket.h"
#include "core/Session.h"
#include "core/db/DatabaseError.h"

#include <QStringList>

namespace tcepe {

namespace {

// Default title of every box built by caixa; the structure errors pass erroEstrutura instead.
const QString atencao = QStringLiteral("Atenção");
const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// One row of codigosMotor: a status code matched against ErroDescrito::codigo, and the fixed text
// shown for it.
struct CodigoMotor {
    long codigo;
    const char *texto;
    bool comMensagem; // the engine's own message follows the fixed text
};

// The engine's status codes with their fixed texts.
const CodigoMotor codigosMotor[] = {
    {335544321, "Expressão numérica inválida ou string truncada. Contate Suporte", false},
    {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa", true},
    {335544346, "Tabelas de Sistema Corrompidas", false},
    {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false},
    {335544375,
     "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r(*) O "
     "Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo ativado na "
     "inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo",
     false},
    {335544402, "Internal ERROR. ", true},
    {335544415, "Internal ERROR. ", true},
    {335544451,
     "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro "
     "Usuário",
     false},
    {335544466,
     "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos", false},
    {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true},
    {335544517, "Exceção encontrata no banco de dados. ", true},
    {335544531, "Voce não pode entrar com um Registro NULO.", false},
    {335544665, "Chave Primária já existente. Regitro não pode ser duplicado", false},
    {335544676, "Falta de Memória no Servidor Interbase", false},
    {335544706, "O Nome do Servidor não foi Encontrado ", true},
    {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado ", true},
    {335544722, "Erro na Conexão de Rede Local ", true},
    {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false},
    {335544741,
     "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
     "selecionada ou tente mais tarde.",
     false},
    {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false},
    {335544753, "Usuário Já Existente no Interbase", false},
    {335544754, "Erro Adicionando Usuário", false},
    {335544755, "Erro Modificando dados do Usuário", false},
    {335544756, "Erro deletando Usuário do Servidor Interbase", false},
};

// Checked before the code table, so this code gets its own text naming the support contact and
// email from DadosSuporte.
constexpr long codigoCorrupcao = 335544404;

// Every message is built here; the title defaults to Atenção and the icon to Information unless a
// caller passes others, as the structure and exact key-violation cases do.
MensagemErro caixa(const QString &texto, const QString &titulo = atencao, Icon icone = Icon::Information)
{
    return {titulo, texto, icone, false};
}

// Sentence shared by the table, column and field-type structure messages.
QString atualizeEstrutura()
{
    return QStringLiteral("\rAtualize a estrutura dos arquivos!!!\r");
}

QString comoAtualizar()
{
    return QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r");
}

// The name that an engine message gives after a phrase: the rest of that line, or the next
// line when the phrase ends its line (Firebird puts "Table unknown" and the name apart).
QString nomeApos(const QString &mensagem, const QString &frase)
{
    // The phrase is searched in the ASCII-upper-cased copy but the name is cut from the original;
    // maiusculasAscii keeps the character count, so the index fits both. Example: "Table
    // unknown\nCLIENTES\n..." leaves "" then "CLIENTES", so CLIENTES is returned.
    const qsizetype i = maiusculasAscii(mensagem).indexOf(frase);
    if (i < 0)
        return {};
    const QStringList resto = mensagem.mid(i + frase.size()).split(QLatin1Char('\n'));
    // Only the rest of the phrase's own line and the line after it are tried; a name further down
    // is not taken.
    for (qsizetype k = 0; k < resto.size() && k < 2; ++k) {
        const QString nome = resto[k].trimmed();
        if (!nome.isEmpty())
            return nome;
    }
    return {};
}

// The field name between the first pair of single quotes after "Field".
QString campoEntreAspas(const QString &m)
{
    const qsizetype f = m.indexOf(QStringLiteral("Field"));
    // Without "Field" the search for the quote starts at the beginning. Example: "Field 'NOME' not
    // found" gives NOME; with no closing quote, everything after the opening one is returned.
    const qsizetype a = m.indexOf(QLatin1Char('\''), f < 0 ? 0 : f);
    if (a < 0)
        return {};
    const qsizetype b = m.indexOf(QLatin1Char('\''), a + 1);
    return b < 0 ? m.mid(a + 1) : m.mid(a + 1, b - a - 1);
}

// Everything after the first marca, or empty when marca is absent.
QString textoApos(const QString &m, const QString &marca)
{
    const qsizetype i = m.indexOf(marca);
    return i < 0 ? QString() : m.mid(i + marca.size());
}

// Only called once the message contains the field phrase, so p is never negative here. Example:
// "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100" gives valor
// 150, campo PercConsumo (then relabelled), minimo 0 and maximo 100.
MensagemErro mensagemFaixa(const QString &m)
{
    const QString frase = QStringLiteral("is not a valid value for field");
    const QString faixa = QStringLiteral("The allowed range is");
    const qsizetype p = m.indexOf(frase);
    const qsizetype q = m.indexOf(faixa);
    const QString valor = m.left(p).trimmed();
    // The field sits between the quotes: after the blank and the quote, before "'. ".
    const qsizetype inicio = p + frase.size() + 2;
    // q - 3 steps back over "'. " before the range sentence; without a range sentence q is -1 and
    // the field stays empty.
    QString campo = q - 3 > inicio ? m.mid(inicio, q - 3 - inicio).trimmed() : QString();
    QString minimo, maximo;
    if (q >= 0) {
        const qsizetype depois = q + faixa.size();
        // The first "to" after the range phrase splits minimum from maximum; without one,
        // everything left is the minimum.
        const qsizetype ate = m.indexOf(QStringLiteral("to"), depois);
        minimo = (ate < 0 ? m.mid(depois) : m.mid(depois, ate - depois)).trimmed();
        maximo = ate < 0 ? QString() : m.mid(ate + 2).trimmed();
    }
    // Two known field names are replaced by readable labels; any other name is shown as found.
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    return caixa(QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
                 + campo + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo
                 + QStringLiteral("%>"));
}

MensagemErro falhaConexao(const QString &m)
{
    // The engine's text follows the fixed notice directly; in this file reconectar is set only
    // here.
    MensagemErro r = caixa(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m);
    r.reconectar = true;
    return r;
}

// General rules, tried on the upper-cased message.
MensagemErro regrasGerais(const QString &m, const DadosSuporte &s)
{
    // Tried in this order: unknown table, unknown column, the connection text, then a generic box
    // with the message appended; the first match wins. The two structure cases also point to the
    // update menu and to siteDownload.
    const QString u = maiusculasAscii(m);
    if (u.contains(QStringLiteral("TABLE UNKNOWN"))) {
        const QString tabela = nomeApos(m, QStringLiteral("TABLE UNKNOWN"));
        return caixa(QStringLiteral("A Tabela \"") + tabela + QStringLiteral("\" não foi encontrada no banco de dados !! ")
                         + atualizeEstrutura() + comoAtualizar()
                         + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                                          "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site \"")
                         + s.siteDownload + QStringLiteral("\" - \"Downloads\". "),
                     erroEstrutura);
    }
    if (u.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        const QString coluna = nomeApos(m, QStringLiteral("COLUMN UNKNOWN"));
        return caixa(QStringLiteral("O Campo \"") + coluna + QStringLiteral("\" não foi encontrado na tabela !! ")
                         + atualizeEstrutura() + comoAtualizar()
                         + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                                          "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via "
                                          "internet\" ou pelo site \"")
                         + s.siteDownload + QStringLiteral("\" - \"Downloads\"."),
                     erroEstrutura);
    }
    if (u.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return falhaConexao(m);
    // Fallback for anything unmatched: the message, even when empty, follows a fixed heading.
    return caixa(QStringLiteral("O seguinte erro ocorreu...\rErro:") + m);
}

MensagemErro regrasDataset(const QString &m, const DadosSuporte &s)
{
    // Rules are tried top to bottom and the first match returns, so a message matching several
    // gets the earliest; exact comparisons are case-sensitive, and u serves only the "NOT FOUND",
    // expected-type and connection checks.
    const QString u = maiusculasAscii(m);
    const bool temField = m.contains(QStringLiteral("Field"));
    if (temField && u.contains(QStringLiteral("NOT FOUND"))) {
        const qsizetype f = m.indexOf(QStringLiteral("Field"));
        // The table name is what precedes "Field" less two characters. Example: "CLIENTES: Field
        // 'X' not found" has f 10 and keeps "CLIENTES".
        const QString tabela = m.left(qMax<qsizetype>(0, f - 2));
        return caixa(QStringLiteral("O Campo \"") + campoEntreAspas(m) + QStringLiteral("\" não foi encontrado na tabela ")
                         + tabela + QStringLiteral("!! ") + atualizeEstrutura() + comoAtualizar()
                         + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                                          "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"")
                         + s.siteDownload + QStringLiteral("\" - \"Downloads\"."),
                     erroEstrutura);
    }
    if (temField && u.contains(QStringLiteral("IS NOT OF THE EXPECTED TYPE")))
        return caixa(QStringLiteral("O Tipo do Campo \"") + campoEntreAspas(m) + QStringLiteral("\" foi modificado !!  ")
                         + atualizeEstrutura()
                         + QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                                          "Dados\" - \"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o "
                                          "problema, atualize a \"Definição das tabelas\" pela internet no site \"")
                         + s.siteDownload + QStringLiteral("\" - \"Downloads\"."),
                     erroEstrutura);
    // The exact text "Key violation" is matched before the broader contains-check further down, so
    // it gets its own warning box while longer texts containing it show the original message after
    // a fixed notice.
    if (m == QLatin1String("Key violation"))
        return caixa(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), atencao, Icon::Warning);
    if (m == QLatin1String("Master has detail records. Cannot delete or modify."))
        return caixa(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                    "cadastro(s).\r\rVerifique e tente novamente..."));
    if (m.contains(QStringLiteral("a valid date")))
        return caixa(QStringLiteral("Data inválida, favor redigitá-la."));
    // Cuts from character 6 up to the blank before the phrase. Example: "Field NOME must have a
    // value" has i 11, so mid(6, 4) yields NOME.
    if (const qsizetype i = m.indexOf(QStringLiteral("must have a value")); i >= 0)
        return caixa(QStringLiteral("O Campo ") + m.mid(6, qMax<qsizetype>(0, i - 1 - 6))
                     + QStringLiteral(" deve ser preenchido!!"));
    if (m.contains(QStringLiteral("Record locked by another user")))
        return caixa(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, "
                                    "ou tente mais tarde."));
    if (m == QLatin1String("Record/Key deleted"))
        return caixa(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (m.contains(QStringLiteral("Field value required")))
        return caixa(QStringLiteral("O Campo ") + textoApos(m, QStringLiteral("Field: "))
                     + QStringLiteral(" deve ser preenchido!!"));
    if (m == QLatin1String("Cannot perform this operation on a closed dataset"))
        return caixa(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (m.contains(QStringLiteral("There is no default printer currently selected")))
        return caixa(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (m.contains(QStringLiteral("Table does not exist")))
        return caixa(QStringLiteral("O Arquivo não existe. -> ") + textoApos(m, QStringLiteral("File: ")));
    if (m.contains(QStringLiteral("Dataset not in edit or insert mode")))
        return caixa(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (m.contains(QStringLiteral("Cannot focus a disable")))
        return caixa(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (m.contains(QStringLiteral("empty dataset")))
        return caixa(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (m.contains(QStringLiteral("Circular datalinks are not")))
        return caixa(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (m.contains(QStringLiteral("is not a valid floating point")))
        return caixa(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (m.contains(QStringLiteral("Key violation")))
        return caixa(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m);
    if (m.contains(QStringLiteral("Invalid input value.")))
        return caixa(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                                    "conteúdo anterior"));
    // The range message is split into value, field and bounds by mensagemFaixa.
    if (m.contains(QStringLiteral("is not a valid value for field")))
        return mensagemFaixa(m);
    if (u.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return falhaConexao(m);
    // Any other non-empty text is shown unchanged.
    if (!m.isEmpty())
        return caixa(m);
    // An empty text would show nothing; a failure is never silent.
    return regrasGerais(m, s);
}

} // namespace

// Only a to z change, one character for one, so positions in the result match the input; accented
// letters stay as they are.
QString maiusculasAscii(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

namespace {
// Declared ahead so classificaErro, defined in the enclosing namespace, can call it before its
// definition below.
MensagemErro classificaSemContexto(const ErroDescrito &erro, const DadosSuporte &suporte);
}

// The contexts gathered by descreveErro go in front of the box text. Example: contexts "A, B" and
// text T give "A, B: T".
MensagemErro classificaErro(const ErroDescrito &erro, const DadosSuporte &suporte)
{
    MensagemErro m = classificaSemContexto(erro, suporte);
    if (!erro.contexto.isEmpty())
        m.texto = erro.contexto + QStringLiteral(": ") + m.texto;
    return m;
}

namespace {

// Engine errors try the corruption code, then the code table, then the general rules; data-layer
// errors go through the dataset rules; conversions get one fixed box with the message appended;
// anything else uses the general rules.
MensagemErro classificaSemContexto(const ErroDescrito &erro, const DadosSuporte &suporte)
{
    const QString &m = erro.mensagem;
    switch (erro.tipo) {
    case TipoErro::Banco:
        if (erro.codigo == codigoCorrupcao)
            return caixa(QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e "
                                        "contate ")
                         + suporte.contato + QStringLiteral("\rou email ") + suporte.email);
        // A linear scan over the table; when comMensagem is set, the engine's message is appended
        // directly after the fixed text.
        for (const CodigoMotor &c : codigosMotor)
            if (c.codigo == erro.codigo)
                return caixa(QString::fromUtf8(c.texto) + (c.comMensagem ? m : QString()));
        // A code outside the table is not silent: the general rules decide.
        return regrasGerais(m, suporte);
    case TipoErro::Dataset:
        return regrasDataset(m, suporte);
    case TipoErro::Conversao:
        return caixa(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                    "permitida! O seguinte Erro Ocorreu:")
                     + m);
    case TipoErro::Outro:
        break;
    }
    return regrasGerais(m, suporte);
}

} // namespace

namespace {

// Reads the text of a stored exception by rethrowing it; ErroComContexto is caught before
// std::exception because it derives from std::runtime_error, and a nested one yields its own
// chained "context: text".
QString textoDaCausa(std::exception_ptr causa)
{
    try {
        std::rethrow_exception(causa);
    } catch (const ErroComContexto &e) {
        return e.mensagem();
    } catch (const db::DatabaseError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

} // namespace

// what() is fixed at construction to the same text that mensagem() later builds from the stored
// cause.
ErroComContexto::ErroComContexto(const QString &contexto, std::exception_ptr causa)
    : std::runtime_error((contexto + QStringLiteral(": ") + textoDaCausa(causa)).toStdString()), contexto_(contexto),
      causa_(causa)
{
}

QString ErroComContexto::mensagem() const
{
    return contexto_ + QStringLiteral(": ") + textoDaCausa(causa_);
}

// Turns a captured exception into the input of classificaErro, or into no value when nothing
// should be shown.
std::optional<ErroDescrito> descreveErro(std::exception_ptr erro)
{
    // A null exception_ptr gives no value, as a cancellation and an ended session do below.
    if (!erro)
        return std::nullopt;
    try {
        std::rethrow_exception(erro);
    } catch (const ErroComContexto &e) {
        // The cause decides the box; the contexts are read outermost first.
        std::optional<ErroDescrito> d = descreveErro(e.causa());
        // Example: outer context A wrapping inner context B wrapping a data error gives contexto
        // "A, B"; when the cause yields no value, the contexts are dropped with it.
        if (d)
            d->contexto = d->contexto.isEmpty() ? e.contexto() : e.contexto() + QStringLiteral(", ") + d->contexto;
        return d;
    } catch (const Cancelled &) {
        return std::nullopt;
    } catch (const SessionEnded &) {
        return std::nullopt;
    } catch (const db::DatabaseError &e) {
        // Errors with a gds code come from the engine; the others are the data layer's own.
        if (e.gdsCode() != 0)
            return ErroDescrito{TipoErro::Banco, e.gdsCode(), e.message(), {}};
        return ErroDescrito{TipoErro::Dataset, 0, e.message(), {}};
    } catch (const DataPacketError &e) {
        // A data-packet failure is treated as a data-layer error, so its text passes through
        // regrasDataset.
        return ErroDescrito{TipoErro::Dataset, 0, QString::fromUtf8(e.what()), {}};
    } catch (const ErroDataset &e) {
        return ErroDescrito{TipoErro::Dataset, 0, e.mensagem(), {}};
    } catch (const ErroConversao &e) {
        return ErroDescrito{TipoErro::Conversao, 0, e.mensagem(), {}};
    } catch (const std::exception &e) {
        return ErroDescrito{TipoErro::Outro, 0, QString::fromUtf8(e.what()), {}};
    } catch (...) {
        return ErroDescrito{TipoErro::Outro, 0, QStringLiteral("Erro desconhecido."), {}};
    }
}

} // namespace tcepe
