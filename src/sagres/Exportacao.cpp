// The export run: checks 1 to 26, the preparation 27 to 32, the files 33 and the end 34 to 36.
// Each check passes, or shows its message and ends the run before anything is written, or asks.
// Every value reaching SQL is bound; SQL text holds only constants and validated integers.
#include "sagres/Exportacao.h"

#include "core/Erros.h"
#include "sagres/Escritor.h"
#include "sagres/ExportacaoArquivos.h"
#include "sagres/FuncoesTCE.h"
#include "sagres/Layout.h"
#include "sagres/PastaRemessa.h"
#include "sagres/TabelasTCE.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace tcepe::sagres {

namespace {

// Title of most of the run's dialogs; the checks that end with "Lançamento interrompido!!!" or
// "DIARIO TCE" use their own.
const QString kAtencao = QStringLiteral("Atenção");
// Section of the program's parameter file where step 9 stores the folder and the unit for the next
// run.
const QString kSecaoParametros = QStringLiteral("VUZUD_2014");

using db::textoAparado;

// True only for a non-empty text made entirely of the characters 0 to 9. An empty text is false,
// so "" never passes as a year. The comparison is against '0' and '9' rather than QChar::isDigit,
// so digits of other scripts are refused too.
bool soDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The folder text ends with its separator ("\" as the host types it, or the separator of this
// system) and, without it, names an existing folder.
bool pastaValida(const QString &pasta)
{
    // The last character must be a backslash or a slash, so "C:\Remessa" without a final separator
    // fails here.
    if (pasta.isEmpty() || (!pasta.endsWith(u'\\') && !pasta.endsWith(u'/')))
        return false;
    // Only the one final separator is removed. A text that is just "\" leaves nothing, and the
    // next test refuses it.
    const QString semSeparador = pasta.left(pasta.size() - 1);
    if (semSeparador.isEmpty())
        return false;
    const QFileInfo info(semSeparador);
    // Existing as a folder is not enough: the folder must also be writable, because the run's
    // files are written beneath it.
    return info.exists() && info.isDir() && info.isWritable();
}

// The progress bars and the status label back to rest, whatever way the run ends.
class RestauraProgresso {
public:
    // Keeps the overall maximum the bar returns to. It starts with the value executa passes and is
    // replaced once the checks pass.
    RestauraProgresso(Progress &p, int maximo) : p_(p), maximo_(maximo) {}
    // Runs on every way out of executa: a normal return, a stop in the checks, or an exception.
    // The resets sit in a try because an exception leaving a destructor during unwinding would end
    // the program.
    ~RestauraProgresso()
    {
        try {
            p_.setOverall(0, maximo_);
            p_.setStep(0, 0);
            p_.setLabel(QString());
        } catch (...) {
        }
    }
    // Called by executa after the checks, so the resting bar shows the maximum for the run's own
    // reference.
    void setMaximo(int m) { maximo_ = m; }

private:
    Progress &p_;
    int maximo_;
};

// Begins with "\r" because steps 13 and 14 append it to their own sentence and it must start on a
// line of its own.
const QString kMensagemRateio =
    QStringLiteral("\rEntre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar "
                   "Rateio dos cheques p/ empenhos\"!");
// The order of these buttons fixes the answers that steps 13 and 14 test: index 0 is "Vou
// efetuar!" and index 1 is "Já efetuei!".
const QStringList kBotoesRateio{QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")};

} // namespace

// Step 15 shows this when filtroDaEntidade gives no filter, that is, when the entity's TIPO is
// blank.
QString mensagemTipoNaoDefinido()
{
    return QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
                          "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"");
}

// Title of the stops in steps 12 and 15.
QString tituloLancamentoInterrompido()
{
    return QStringLiteral("Lançamento interrompido!!!");
}

QString mensagemUnidadeSemCodigo()
{
    return QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão "
                          "Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r   > "
                          "Relacionamento das Tabelas\r   >> Relacionamento das Entidades Contábeis (ORVA - SAGRES)");
}

// Built anew at each call, with "\r" as its line breaks like the run's other messages.
QString mensagemEntidadesObrigadas()
{
    return QStringLiteral("Ficam obrigados ao envio de remessa de dados e informações individualizados:\r\r    "
                          "Prefeituras;\r    Câmaras municipais;\r    Entidades vinculadas ao regime próprio de "
                          "previdência social – RPPS,\r\rAs outras entidades devem usar o mesmo Código SAGRES da "
                          "Prefeitura");
}

// What the journal checks 18, 19 and 24 read of CONDIA_TCE, gathered in one pass: the court
// journal is the host's largest table and need not have an index the checks could use.
struct ResumoDiario {
    // Counted over every entity: the ROTINA sum has no UG condition, only the period and kinds 1
    // to 4.
    std::int64_t rotinaNoPeriodo = 0;  // entries of kinds 1 to 4 in the period
    // Taken over the whole journal, every entity and every date. It stays empty when no entry of
    // kinds 4 to 31 exists, because MAX over no rows is NULL.
    std::optional<QDate> ultimaRotina; // the last routine entry (kinds 4 to 31)
    // Credit minus debit, in the period and for the run's entity. Kinds 32 to 34 are left out.
    Decimal receita;                   // the entity's 6212/6213 movement in the period
    // Debit minus credit, with the same period, entity and kind conditions as the revenue.
    Decimal despesa;                   // the entity's 52292 movement in the period
};

// What the checks share: the choices, the state they build and the run's snapshot.
struct Exportacao::Verificacao {
    // Read only. Each check takes what it needs from the user's choices.
    const EscolhasExportacao &e;
    // Filled step by step, so later checks rely on earlier ones: ano comes from step 3, empresa
    // and periodo from step 5, filtro from step 15.
    EstadoExecucao &estado;
    db::Transaction &leitura;
    // Stays empty until the first call to resumoDiario.
    std::optional<ResumoDiario> diario;

    const ResumoDiario &resumoDiario();
};

// Runs the journal query at most once per run. Step 18 is the first caller and fills the cache;
// steps 19 and 24 reuse it. The period comes from step 5, so this must only be called after step 5
// has passed.
const ResumoDiario &Exportacao::Verificacao::resumoDiario()
{
    if (diario)
        return *diario;
    const QDate ini = estado.periodo.inicio;
    // The eight values are bound in the order of the placeholders: start and end for ROTINA;
    // start, end and entity for RECEITA; the same three for DESPESA. ULTIMA takes no value.
    const QDate fim = estado.periodo.DtFim;
    // One row per entity; the other entities' sums are left out here. NULLs count as in the
    // single checks: a CASE without a match adds nothing.
    // One row for the whole journal: a GROUP BY would sort it first.
    const db::Rows linhas = leitura.query(
        QStringLiteral("SELECT "
                       "SUM(CASE WHEN DATAE >= ? AND DATAE <= ? AND IE IN (1,2,3,4) THEN 1 ELSE 0 END) AS ROTINA, "
                       "MAX(CASE WHEN IE > 3 AND IE < 32 THEN DATAE END) AS ULTIMA, "
                       "SUM(CASE WHEN DATAE >= ? AND DATAE <= ? AND UG = ? AND IE NOT IN (32, 33, 34) AND (BALCO LIKE "
                       "'6212%' OR BALCO LIKE '6213%') THEN CREDI - DEBIT END) AS RECEITA, "
                       "SUM(CASE WHEN DATAE >= ? AND DATAE <= ? AND UG = ? AND IE NOT IN (32, 33, 34) AND BALCO LIKE "
                       "'52292%' THEN DEBIT - CREDI END) AS DESPESA "
                       "FROM CONDIA_TCE"),
        {ini, fim, ini, fim, estado.empresa, ini, fim, estado.empresa});
    // A default summary has zero counts, zero sums and no date. It is the result when the query
    // returns no row.
    ResumoDiario r;
    if (!linhas.empty()) {
        const db::Row &l = linhas.front();
        r.rotinaNoPeriodo = l[QStringLiteral("ROTINA")].intOr();
        r.ultimaRotina = l[QStringLiteral("ULTIMA")].toDate();
        r.receita = l[QStringLiteral("RECEITA")].decimalOr();
        r.despesa = l[QStringLiteral("DESPESA")].decimalOr();
    }
    // Stored before returning, so the reference handed back points into the cache and every later
    // caller sees the same values.
    diario = r;
    return *diario;
}

// verifica runs these in array order, which is also their number order. The text fills the label
// "Verificando …". The trailing true marks a check run only for reference 13 (steps 6 and 7).
// Steps 27 to 36 belong to escreve and finaliza.
const Exportacao::Etapa Exportacao::kEtapas[] = {
    {1, &Exportacao::exercicio, "o exercício"},
    {2, &Exportacao::mesEscolhido, "o mês de referência"},
    {3, &Exportacao::exercicioValido, "o exercício"},
    {4, &Exportacao::entidadeInformada, "a entidade contábil"},
    {5, &Exportacao::referenciaEEntidade, "a referência, a entidade e a unidade gestora"},
    {6, &Exportacao::finalAnualSoPrefeitura, "a entidade da referência 13 (Final Anual)", true},
    {7, &Exportacao::finalAnualEncerrado, "a finalização do diário", true},
    {8, &Exportacao::pasta, "a pasta dos arquivos"},
    {9, &Exportacao::lembraEscolhas, "os parâmetros da exportação"},
    {10, &Exportacao::tabelasTCE, "as tabelas do TCE (Tabdef)"},
    {11, &Exportacao::unidadesDosRestos, "as unidades orçamentárias dos restos a pagar"},
    {12, &Exportacao::cadastrosPreenchidos, "os cadastros de agentes, ordenadores e gestores e a tabela da receita"},
    {13, &Exportacao::ordensSemRateio, "os pagamentos sem rateio"},
    {14, &Exportacao::rateioDiferente, "o rateio dos pagamentos dos empenhos"},
    {15, &Exportacao::filtroEntidades, "as entidades da unidade gestora"},
    {16, &Exportacao::formatoEmpenho, "o formato do número do empenho"},
    {17, &Exportacao::chequesPorOrdem, "os pagamentos com vários cheques ou contas"},
    {18, &Exportacao::lancamentosDeRotina, "os lançamentos de rotina do diário"},
    {19, &Exportacao::ultimoLancamento, "o último lançamento do diário"},
    {20, &Exportacao::entidadesSemCodigo, "o relacionamento das entidades com o SAGRES"},
    {21, &Exportacao::ordenadoresSemUnidade, "os ordenadores por unidade"},
    {22, &Exportacao::maisDeUmOrdenador, "os ordenadores de despesa das unidades"},
    {23, &Exportacao::restosDoExercicio, "os restos a pagar do exercício"},
    {24, &Exportacao::totaisDoDiario, "os totais de receita e despesa no diário"},
    {25, &Exportacao::balancetesMensais, "os balancetes mensais"},
    {26, &Exportacao::contasDuplicadas, "as contas bancárias em duplicidade"},
};

ResultadoExportacao Exportacao::executa(const EscolhasExportacao &escolhas)
{
    // Whatever way executa ends, the bars go back to rest. Until the checks pass, the resting
    // maximum is the value given here.
    RestauraProgresso restaura(a_.progresso, 41);
    // The run's one view of the host's data: checks and writers read the same snapshot, so the
    // files agree with each other whatever other users post meanwhile.
    db::Transaction leitura(a_.conexao, db::TransactionOptions::snapshotReadOnly());
    // Starts empty. The checks fill it, and escreve completes it with the prefix and the zeros.
    EstadoExecucao estado;
    Verificacao v{escolhas, estado, leitura, std::nullopt};
    // A stop from verifica's own cancel test becomes Cancelada; a stop from a check becomes
    // Interrompida. In both cases the result carries no estado, only the step and the field to
    // focus.
    if (const std::optional<Parada> parada = verifica(v)) {
        ResultadoExportacao r;
        r.fim = parada->cancelada ? FimExportacao::Cancelada : FimExportacao::Interrompida;
        r.etapa = parada->etapa;
        r.foco = parada->foco;
        return r;
    }
    // Only after the checks is the reference known, and with it the run's real number of files.
    restaura.setMaximo(maximoProgressoGeral(estado.referencia()));
    ResultadoExportacao resultado;
    // Copied now so the result holds the checks' state. escreve copies it again at step 31, once
    // PREFIXO is set.
    resultado.estado = estado;
    escreve(leitura, estado, resultado);
    // Reached only when escreve returns normally. An exception from escreve leaves executa before
    // the snapshot is committed.
    leitura.commit();
    return resultado;
}

std::optional<Exportacao::Parada> Exportacao::verifica(Verificacao &v)
{
    // A step applies unless it is marked for the annual closing and the reference is not 13.
    const auto aplica = [&v](const Etapa &etapa) { return !etapa.somenteFinalAnual || v.estado.referencia() == 13; };
    // kEtapas has 26 entries, two of them for reference 13 only. The total is therefore 26 for
    // reference 13 and 24 for any other reference.
    int total = 0;
    for (const Etapa &etapa : kEtapas)
        total += aplica(etapa) ? 1 : 0;
    int feitas = 0;
    for (const Etapa &etapa : kEtapas) {
        if (!aplica(etapa))
            continue;
        a_.observador.etapa(etapa.numero);
        // The check shows in the file label and the run's bar; between two checks the interface
        // works and a "Cancelar" is heard, as between two files.
        a_.progresso.setLabel(QStringLiteral("Verificando ") + QString::fromUtf8(etapa.oQue) + QStringLiteral("..."));
        // The post-increment shows the steps already done. With reference 3, step 8 is the sixth
        // applicable step and shows 5 of 24.
        a_.progresso.setOverall(feitas++, total);
        a_.observador.processaEventos();
        // Tested before the step runs, so a cancel names the step that was about to run. The stop
        // is marked cancelled and focuses no field.
        if (a_.progresso.cancelRequested()) {
            a_.prompter.warning(kAtencao, QStringLiteral("Operação Cancelada!!"));
            return Parada{etapa.numero, CampoExportacao::Nenhum, true};
        }
        // Calls the step through its member pointer. Its own stop, if any, ends the loop
        // unchanged.
        if (std::optional<Parada> parada = (this->*etapa.passo)(v))
            return parada;
    }
    return std::nullopt;
}

// A listing check: no rows means it passes silently. Otherwise it warns, prints the rows under the
// host's header, and stops only if the user answers yes to interrupting.
std::optional<Exportacao::Parada> Exportacao::verificaLista(Verificacao &v, int etapa, TipoLista tipo, db::Rows linhas,
                                                            const QString &aviso, const QString &pergunta)
{
    if (linhas.empty())
        return std::nullopt;
    a_.prompter.warning(kAtencao, aviso);
    ListaVerificacao lista;
    lista.tipo = tipo;
    lista.linhas = std::move(linhas);
    // The header is read from the same snapshot, so the list and its header agree.
    lista.cabecalho = cabecalhoLista(v.leitura);
    a_.listas.imprime(lista);
    // A yes answer means "interrupt": the check stops with no field focus. A no answer lets the
    // run go on with the problem still present.
    if (a_.prompter.question(kAtencao, pergunta))
        return Parada{etapa};
    return std::nullopt;
}

// One short read-write transaction on the run's connection with the run's lock wait. Only a lock
// conflict is translated; any other database error is rethrown as it came.
template <typename F> void Exportacao::gravaNoBanco(const QString &oQue, const QString &consequencia, F &&alteracao)
{
    try {
        db::TransactionOptions opcoes;
        // Bounds how long the update waits for another user's lock. The same number of seconds
        // appears in the message below.
        opcoes.lockTimeout = a_.esperaBloqueio;
        db::Transaction escrita(a_.conexao, opcoes);
        alteracao(escrita);
        // Committed only after the whole change has run. If the change throws, escrita leaves
        // scope without a commit.
        escrita.commit();
    } catch (const db::DatabaseError &erro) {
        if (!db::isLockConflict(erro))
            throw;
        // The message names what was being changed, the wait in seconds, and what the failure
        // means for this run (the consequence text the caller gives).
        throw ErroRegistroEmUso(
            QStringLiteral("Registro em uso por outro usuário: %1 está sendo alterado em outro programa ou estação, e a "
                           "espera passou de %2 segundos.\r%3\rTente novamente quando o outro usuário concluir.")
                .arg(oQue)
                .arg(a_.esperaBloqueio)
                .arg(consequencia));
    }
}

// 1. The exercise year, re-read at each run.
std::optional<Exportacao::Parada> Exportacao::exercicio(Verificacao &v)
{
    // Trimmed so that a padded column still passes step 3's length test.
    v.estado.ANO = textoAparado(v.leitura.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")));
    return std::nullopt;
}

// 2. A month chosen.
std::optional<Exportacao::Parada> Exportacao::mesEscolhido(Verificacao &v)
{
    // A separator entry chosen in the month list passes here, but step 5 refuses it.
    if (v.e.referencia == 0 && !v.e.separador) {
        a_.prompter.warning(kAtencao, QStringLiteral("Escolha o Mês de Referência !"));
        return Parada{2, CampoExportacao::Mes};
    }
    return std::nullopt;
}

// 3. The year goes into dates and file names: four digits, not only four characters.
std::optional<Exportacao::Parada> Exportacao::exercicioValido(Verificacao &v)
{
    // Both the length and the digits are tested. "2024" passes and becomes 2024; "20a4" and "202"
    // stop the run.
    if (v.estado.ANO.size() != 4 || !soDigitos(v.estado.ANO)) {
        a_.prompter.warning(kAtencao, QStringLiteral("O Exercício (") + v.estado.ANO + QStringLiteral(") não é Válido!"));
        return Parada{3};
    }
    // Safe to convert here: the text is exactly four ASCII digits.
    v.estado.ano = v.estado.ANO.toInt();
    return std::nullopt;
}

// 4. An entity typed.
std::optional<Exportacao::Parada> Exportacao::entidadeInformada(Verificacao &v)
{
    // Only emptiness is tested here. Whether the text is a number, and whether that entity exists,
    // is tested in step 5.
    if (v.e.empresa.trimmed().isEmpty()) {
        a_.prompter.warning(kAtencao, QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"));
        return Parada{4, CampoExportacao::Empresa};
    }
    return std::nullopt;
}

// 5. A valid reference; the entity and the unit as numbers, the entity existing and the unit
// its own (a unit of another entity would write that entity's files and lock this one's journal).
std::optional<Exportacao::Parada> Exportacao::referenciaEEntidade(Verificacao &v)
{
    Prompter &p = a_.prompter;
    const EscolhasExportacao &e = v.e;
    EstadoExecucao &estado = v.estado;
    // References 1 to 12 are the months and 13 is the annual closing. Any other value, or a
    // separator, stops at the month field.
    if (e.separador || e.referencia < 1 || e.referencia > 13) {
        p.warning(kAtencao, QStringLiteral("Selecione uma Referência Válida!"));
        return Parada{5, CampoExportacao::Mes};
    }
    // The entity number and the unit code reach SQL and the file names: integers only.
    const std::optional<int> empresa = numeroDigitado(e.empresa);
    if (!empresa) {
        p.warning(kAtencao, QStringLiteral("Entidade Contábil Inválida! Informe o número da entidade."));
        return Parada{5, CampoExportacao::Empresa};
    }
    // The length is tested before the conversion, so "1234567" is refused even though it is a
    // number. A unit such as "12" passes and is later zero-filled to six digits in the prefix.
    const std::optional<int> unidade = e.unidade.trimmed().size() <= 6 ? numeroDigitado(e.unidade) : std::nullopt;
    if (!unidade) {
        p.warning(kAtencao, QStringLiteral("Unidade Gestora Inválida! Informe o código SAGRES da unidade (somente números, "
                                           "até 6 dígitos)."));
        return Parada{5, CampoExportacao::Unidade};
    }
    const std::optional<DadosEntidade> entidade = consultaEntidade(v.leitura, *empresa);
    if (!entidade) {
        p.warning(kAtencao, QStringLiteral("Entidade Contábil %1 não encontrada! Escolha uma entidade cadastrada.")
                                .arg(*empresa));
        return Parada{5, CampoExportacao::Empresa};
    }
    // When the entity has no CODAUDESP, any unit passes here. Entities without a code are then
    // stopped by step 20.
    if (entidade->codaudesp && *entidade->codaudesp != *unidade) {
        p.warning(kAtencao, QStringLiteral("A Unidade Gestora informada (%1) não é a da Entidade Contábil %2 - %3 (Unidade "
                                           "Gestora %4)!\rInforme a unidade da entidade ou escolha a entidade dessa "
                                           "unidade.")
                                .arg(*unidade)
                                .arg(*empresa)
                                .arg(entidade->nome.trimmed())
                                .arg(*entidade->codaudesp));
        return Parada{5, CampoExportacao::Unidade};
    }
    estado.empresa = *empresa;
    estado.codigoUnidade = *unidade;
    // The trimmed text is kept alongside the number, because the prefix and the messages use the
    // unit as it was typed.
    estado.unidade = e.unidade.trimmed();
    // The period is derived from the reference and the year of step 3, which has already passed.
    estado.periodo = periodoDaReferencia(e.referencia, estado.ano);
    estado.pasta = e.pasta;
    estado.chINICIAL = e.chINICIAL;
    estado.chElenco = e.chElenco;
    estado.rzChEmpresa = e.rzChEmpresa;
    return std::nullopt;
}

// 6. The annual closing is the city hall's.
std::optional<Exportacao::Parada> Exportacao::finalAnualSoPrefeitura(Verificacao &v)
{
    const QString tipo = textoAparado(
        v.leitura.scalar(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {v.estado.empresa}));
    // Only TIPO "1" passes. An entity with no row gives an empty text and stops as well.
    if (tipo != u"1") {
        a_.prompter.warning(kAtencao, QStringLiteral("A competência 13 (Final Anual) deverá ser enviada apenas pelas "
                                                     "prefeituras e os dados deverão consolidar todos os poderes!"));
        return Parada{6, CampoExportacao::Empresa};
    }
    return std::nullopt;
}

// 7. ... after the year's closing entries.
std::optional<Exportacao::Parada> Exportacao::finalAnualEncerrado(Verificacao &v)
{
    // Counts entries of kinds 33 and 34 dated on 31 December of the exercise year.
    const std::int64_t encerramento =
        v.leitura
            .scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE = ?"),
                    {QDate(v.estado.ano, 12, 31)})
            .intOr();
    // Shown as information rather than a warning, but the run still stops.
    if (encerramento == 0) {
        a_.prompter.information(kAtencao, QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio da "
                                                         "Referência 13 (Final Anual)!"));
        return Parada{7};
    }
    return std::nullopt;
}

// 8. The folder.
std::optional<Exportacao::Parada> Exportacao::pasta(Verificacao &v)
{
    // Tested on the raw choice, so the separator rule of pastaValida applies to the folder as
    // typed.
    if (!pastaValida(v.e.pasta)) {
        a_.prompter.warning(kAtencao, QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"));
        return Parada{8, CampoExportacao::Pasta};
    }
    return std::nullopt;
}

// 9. The folder and the unit are remembered for the next time.
std::optional<Exportacao::Parada> Exportacao::lembraEscolhas(Verificacao &v)
{
    // Written as soon as the folder is valid, so the folder and unit are remembered even if a
    // later check stops the run.
    const config::IniFile parametros = a_.configuracao.tcepeParam();
    parametros.write(kSecaoParametros, QStringLiteral("CAMINHO"), v.e.pasta);
    parametros.write(kSecaoParametros, QStringLiteral("UNIDADE"), v.e.unidade);
    return std::nullopt;
}

// 10. The court's element and funding-source lists.
std::optional<Exportacao::Parada> Exportacao::tabelasTCE(Verificacao &)
{
    // Replaces any lists loaded by an earlier run. escreve takes a pointer to them, which relies
    // on this step having run.
    tabelas_.emplace(a_.configuracao.CaminhoSistema(QStringLiteral("TD")));
    // The loader reports its own problem through the prompter, so the stop needs no message here.
    if (!tabelas_->carregaTabelasDaExportacao(a_.prompter))
        return Parada{10};
    return std::nullopt;
}

// 11. Carried-over commitments whose budget unit no longer exists.
std::optional<Exportacao::Parada> Exportacao::unidadesDosRestos(Verificacao &v)
{
    // The rows are computed for the exercise year. A yes answer interrupts the run.
    return verificaLista(v, 11, TipoLista::Problemas, problemasUnidadesRestos(v.leitura, v.estado.ano),
                         QStringLiteral("Foi Encontrado Problemas nas Undiades Orçamentárias de Restos a Pagar!"),
                         QStringLiteral("Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja "
                                        "Interromper a Exportação?"));
}

// 12. Registers that must not be empty.
std::optional<Exportacao::Parada> Exportacao::cadastrosPreenchidos(Verificacao &v)
{
    Prompter &p = a_.prompter;
    struct Cadastro {
        QString sql;
        QString mensagem;
    };
    // Tested in this order; only the first empty register is reported and stops the run. The
    // revenue table counts as outdated when none of its valid rows has an origin code starting
    // with the pattern shown.
    const Cadastro cadastros[] = {
        {QStringLiteral("SELECT COUNT(*) TOT FROM TCEPI_AGENTEPOLITICO"),
         QStringLiteral("Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\rAcesse o "
                        "Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\"")},
        {QStringLiteral("SELECT COUNT(*) TOT FROM TCEPI_ORDENADOR"),
         QStringLiteral("Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!\r"
                        "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\"")},
        {QStringLiteral("SELECT COUNT(*) TOT FROM TCEPI_GESTOR"),
         QStringLiteral("Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu "
                        "\"Cadastros Auxiliares\" > \"Cadastro de Gestores\"")},
        {QStringLiteral("SELECT  COUNT(*) AS TOT_REC FROM RECTAB R WHERE (R.VALIDO = 'S') AND (R.CODRE_ORIGEM LIKE "
                        "'1721.33.1%')"),
         QStringLiteral("A tabela da Receita Está DESATUALIZADA!, Para Corrigir Acesse:\"\rNo Módulo Contas o Menu "
                        "\"Cadastros Auxiliares\" > \"Tabela da Receita\" >> Clique em \"ATUALIZAR RECEITA\"")},
    };
    for (const Cadastro &cadastro : cadastros) {
        // Each query returns one count. A zero stops the run at step 12.
        if (v.leitura.scalar(cadastro.sql).intOr() == 0) {
            p.warning(tituloLancamentoInterrompido(), cadastro.mensagem);
            return Parada{12};
        }
    }
    return std::nullopt;
}

// 13. Payment orders of the entity in the period without allocation to commitments.
std::optional<Exportacao::Parada> Exportacao::ordensSemRateio(Verificacao &v)
{
    Prompter &p = a_.prompter;
    // ID is RATEIO_PAGAMENTO's: ORDPAG has no such column.
    const db::Rows ordens = v.leitura.query(
        QStringLiteral("SELECT ORDPAG.ORDPG,ORDPAG.ORDPGSEQ,ORDPAG.EMPRESA FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP "
                       "ON RP.ORDPG=ORDPAG.ORDPG  WHERE    ID IS NULL  AND ORDPAG.COMP='S' AND ORDPAG.EMPRESA = ? "
                       "AND ORDPAG.DTPAG>=? AND ORDPAG.DTPAG<=? ORDER BY ORDPAG.ORDPG"),
        {v.estado.empresa, v.estado.periodo.inicio, v.estado.periodo.DtFim});
    // The LEFT JOIN with a NULL ID keeps only the orders with no allocation row, restricted to the
    // entity, the period and COMP 'S'.
    if (!ordens.empty()) {
        const int escolha = p.choice(QStringLiteral("DIARIO TCE"),
                                     QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!") +
                                         kMensagemRateio,
                                     kBotoesRateio, Icon::Information);
        // "Vou efetuar!" stops the run so the allocation can be made first.
        if (escolha == 0)
            return Parada{13};
        // "Já efetuei!" also stops the run, naming the first order by ORDPG and its entity. Any
        // other answer lets the run go on.
        if (escolha == 1) {
            p.warning(kAtencao, QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                               "ORDEM DE PAGAMENTO N.") +
                                    textoAparado(ordens[0][QStringLiteral("ORDPGSEQ")]) + QStringLiteral(" ENTIDADE:") +
                                    textoAparado(ordens[0][QStringLiteral("EMPRESA")]) + QStringLiteral("!"));
            return Parada{13};
        }
    }
    return std::nullopt;
}

// 14. Commitments whose allocated payments differ from their parcel payments.
std::optional<Exportacao::Parada> Exportacao::rateioDiferente(Verificacao &v)
{
    Prompter &p = a_.prompter;
    // One grouped pass over the period's allocations and parcel payments, joined to the
    // commitments: a subquery per commitment made the engine range over the period's index again
    // for each, and a FULL JOIN of two grouped sets is slower still.
    const db::Rows empenhos = v.leitura.query(
        QStringLiteral("SELECT X.PKEMP, P.NEMPG, SUM(X.RATEIO) AS RATEIO, SUM(X.PAGO) AS PAGO FROM ("
                       "SELECT R.PKEMP, CAST(R.VALOR AS NUMERIC(18,2)) AS RATEIO, CAST(0 AS NUMERIC(18,2)) AS PAGO "
                       "FROM RATEIO_PAGAMENTO R WHERE R.DTLAN >= ? AND R.DTLAN <= ? AND R.ITEM <> 99999 "
                       "UNION ALL "
                       "SELECT S.PKEMP, CAST(0 AS NUMERIC(18,2)), CAST(S.VAPAG AS NUMERIC(18,2)) "
                       "FROM DESSUB S WHERE S.DTPAG >= ? AND S.DTPAG <= ?) X "
                       "JOIN DESPES P ON P.PKEMP = X.PKEMP WHERE P.PKEMPA IS NULL "
                       "GROUP BY X.PKEMP, P.NEMPG ORDER BY X.PKEMP"),
        {v.estado.periodo.inicio, v.estado.periodo.DtFim, v.estado.periodo.inicio, v.estado.periodo.DtFim});
    // Only the first differing commitment, in PKEMP order, is kept for the message.
    const db::Row *diferente = nullptr;
    for (const db::Row &r : empenhos) {
        // Both sides are rounded to two places before comparing. Allocations of 60 and 40 against
        // a parcel payment of 100 agree and raise nothing.
        if (Arredonda(2, r[QStringLiteral("RATEIO")].decimalOr()) != Arredonda(2, r[QStringLiteral("PAGO")].decimalOr())) {
            diferente = &r;
            break;
        }
    }
    // Warns only when some commitment differs. Commitments with a PKEMPA are never joined and so
    // never compared.
    if (diferente) {
        const int escolha = p.choice(QStringLiteral("DIARIO TCE"),
                                     QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de "
                                                    "pagamento!") +
                                         kMensagemRateio,
                                     kBotoesRateio, Icon::Information);
        // Button 0 stops the run.
        if (escolha == 0)
            return Parada{14};
        // Button 1 only shows the first differing commitment's NEMPG, and the run goes on. Any
        // other answer also goes on, without a message.
        if (escolha == 1)
            p.warning(kAtencao, QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o "
                                               "empenho N. ") +
                                    textoAparado((*diferente)[QStringLiteral("NEMPG")]) + QStringLiteral("!"));
    }
    return std::nullopt;
}

// 15. The entity filter. A blank TIPO stops the run (it never keeps an earlier run's filter).
std::optional<Exportacao::Parada> Exportacao::filtroEntidades(Verificacao &v)
{
    Prompter &p = a_.prompter;
    // The choice rzChEmpresa is passed through, so it shapes which entities the filter admits.
    const std::optional<FiltroEmpresa> filtro =
        filtroDaEntidade(v.leitura, v.estado.empresa, v.estado.codigoUnidade, v.estado.rzChEmpresa);
    // No filter at all means the entity's type is not set. The run stops at the entity field.
    if (!filtro) {
        p.warning(tituloLancamentoInterrompido(), mensagemTipoNaoDefinido());
        return Parada{15, CampoExportacao::Empresa};
    }
    // A filter that admits no entity would make every file empty, so the run stops at the unit
    // field instead.
    if (filtro->empresas.isEmpty()) {
        // No entity carries the unit typed: no query could select anything.
        p.warning(kAtencao, QStringLiteral("Nenhuma Entidade Contábil Relacionada com a Unidade Gestora ") +
                                v.estado.unidade + QStringLiteral("!"));
        return Parada{15, CampoExportacao::Unidade};
    }
    // Later checks (17, 22 and 26) and the writers restrict their queries through this filter.
    v.estado.filtro = *filtro;
    return std::nullopt;
}

// 16. The host's commitment-number format.
std::optional<Exportacao::Parada> Exportacao::formatoEmpenho(Verificacao &v)
{
    // COALESCE covers a NULL column.
    v.estado.TipoNEMPG = textoAparado(v.leitura.scalar(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI")));
    // This catches a blank text, or CADCLI with no row. Both default to "P", the same value
    // COALESCE gives.
    if (v.estado.TipoNEMPG.isEmpty())
        v.estado.TipoNEMPG = QStringLiteral("P");
    return std::nullopt;
}

// 18. The routine entries of the period.
std::optional<Exportacao::Parada> Exportacao::lancamentosDeRotina(Verificacao &v)
{
    // Counts entries of kinds 1 to 4 of any entity in the period. With none, the user may still go
    // on.
    if (v.resumoDiario().rotinaNoPeriodo == 0) {
        if (!a_.prompter.question(kAtencao,
                                  QStringLiteral("Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante "
                                                 "efetuar os lançamentos iniciais/mensais antes de gerar os Arquivos!\r\n\r\n"
                                                 "Mesmo assim Deseja Continuar ?")))
            return Parada{18};
    }
    return std::nullopt;
}

// 19. The last routine entry against the end of the reference.
std::optional<Exportacao::Parada> Exportacao::ultimoLancamento(Verificacao &v)
{
    Prompter &p = a_.prompter;
    const std::optional<QDate> ultima = v.resumoDiario().ultimaRotina;
    // Only the month numbers are compared. With a period ending in March and the last routine
    // entry in February, 3 > 2 and the question is asked; with no routine entry at all it is asked
    // as well.
    if (!ultima || v.estado.periodo.DtFim.month() > ultima->month()) {
        if (!p.question(kAtencao,
                        QStringLiteral("A data final informada para geração dos arquivos é maior que a ultima data "
                                       "encontrada nos\rlançamentos do Diário [ORVA], esses arquivos só poderão ser "
                                       "gerados no período informado após\refetuar os lançamentos de rotina para o mesmo "
                                       "período!\r\n\r\nMesmo assim Deseja Continuar ?")))
            return Parada{19};
    }
    return std::nullopt;
}

// 20. Entities without the court's code.
std::optional<Exportacao::Parada> Exportacao::entidadesSemCodigo(Verificacao &v)
{
    Prompter &p = a_.prompter;
    // Counts every entity of the host, not only the unit's. One entity without a code stops the
    // run.
    if (v.leitura.scalar(QStringLiteral("SELECT COUNT(*) AS QTD FROM TABEMPRESA WHERE (TABEMPRESA.CODAUDESP IS NULL) or "
                                "(TABEMPRESA.CODAUDESP = 0)"))
            .intOr() >= 1) {
        p.warning(kAtencao, QStringLiteral("Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir "
                                           "Acesse o Menu \"Relacionamento das Tabelas\" item \"Relacionamento das "
                                           "Entidades Contábeis (ORVA - SAGRES)\""));
        return Parada{20};
    }
    return std::nullopt;
}

// 21. Expense authorisers of the reference month without a unit.
std::optional<Exportacao::Parada> Exportacao::ordenadoresSemUnidade(Verificacao &v)
{
    Prompter &p = a_.prompter;
    // Selects authorisers whose start month equals the reference number and whose unit is empty.
    // For references 1 to 12, that is the authorisers starting in that month.
    if (v.leitura.scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_ORDENADOR O INNER JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = "
                                "O.CODIGO_AG WHERE EXTRACT(MONTH FROM O.DTINI) = ? AND (O.UNIDADE IS NULL OR "
                                "TRIM(O.UNIDADE) = '')"),
                 {v.estado.periodo.referencia})
            .intOr() >= 1) {
        p.warning(kAtencao,
                  QStringLiteral("Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" e "
                                 "\"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu \"Cadastros "
                                 "Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por Unidade "
                                 "Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade Orçamentária)\""));
        return Parada{21};
    }
    return std::nullopt;
}

// 22. Budget units with more than one expense authoriser on a commitment's date.
std::optional<Exportacao::Parada> Exportacao::maisDeUmOrdenador(Verificacao &v)
{
    Prompter &p = a_.prompter;
    // For each budget unit with a positive commitment in the period, the subquery counts the
    // authorisers of that unit whose validity covers the commitment's date. More than one lists
    // the unit. The entity filter is applied on DESDIS, alias D.
    const db::Rows unidades = v.leitura.query(
        QStringLiteral("SELECT DISTINCT D.EMPRESA, D.CODLO FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                       "WHERE P.VADEM > 0 AND D.EXTRA = 'N' AND P.DATAE >= ? AND P.DATAE <= ? ") +
            v.estado.filtro.para(QStringLiteral("D")) +
            QStringLiteral("AND (SELECT COUNT(*) FROM TCEPI_ORDENADOR O INNER JOIN TCEPI_AGENTEPOLITICO A ON "
                           "A.CODIGO = O.CODIGO_AG WHERE O.UNIDADE = D.CODLO AND O.DTINI <= P.DATAE AND "
                           "O.DTFIM >= P.DATAE) > 1 ORDER BY 1, 2"),
        {v.estado.periodo.inicio, v.estado.periodo.DtFim});
    if (!unidades.empty()) {
        QString lista;
        // Each unit is shown in brackets followed by a space: two units give "[A] [B] ".
        for (const db::Row &u : unidades)
            lista += QLatin1Char('[') + textoAparado(u[QStringLiteral("CODLO")]) + QStringLiteral("] ");
        p.warning(kAtencao, QStringLiteral("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas "
                                           "abaixo:\r\n\r\n") +
                                lista +
                                QStringLiteral("\r\n\r\nCorrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade "
                                               "Orçamentária\"\r\n\r\nOperação será cancelada!"));
        return Parada{22};
    }
    return std::nullopt;
}

// 24. Revenue and expenditure of the period against the journal: warnings only.
std::optional<Exportacao::Parada> Exportacao::totaisDoDiario(Verificacao &v)
{
    Prompter &p = a_.prompter;
    // The revenue recorded in the accounts module: RECEIT joined to its allocation, for the
    // entity, the period and non-extra rows, rounded to two places.
    const Decimal receitaContas = Arredonda(
        2, v.leitura.scalar(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE "
                                   "D.EMPRESA = ? AND R.DTLAN >= ? AND R.DTLAN <= ? AND D.EXTRA = 'N'"),
                    {v.estado.empresa, v.estado.periodo.inicio, v.estado.periodo.DtFim})
               .decimalOr());
    const Decimal receitaDiario = Arredonda(2, v.resumoDiario().receita);
    // A difference only warns. Both totals are shown, and the check never stops the run.
    if (receitaContas != receitaDiario)
        p.warning(kAtencao,
                  QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\r"
                                 "Efetue novamente no diário razão os lançamentos de rotina do periodo! \r\r"
                                 "----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------\r"
                                 "MÓDULO CONTAS           = ") +
                      formataTotal(receitaContas) + QStringLiteral("\rMÓDULO DIÁRIO-PCASP = ") +
                      formataTotal(receitaDiario) +
                      QStringLiteral("\r-------------------------------------------------------------"));

    const Decimal despesaContas = Arredonda(
        2, v.leitura.scalar(QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE "
                                   "D.EMPRESA = ? AND P.DATAE >= ? AND P.DATAE <= ? AND D.EXTRA = 'N' AND "
                                   "P.VADEM <> 0"),
                    {v.estado.empresa, v.estado.periodo.inicio, v.estado.periodo.DtFim})
               .decimalOr());
    const Decimal despesaDiario = Arredonda(2, v.resumoDiario().despesa);
    // Compared with the journal's 52292 movement. A difference warns, just like the revenue.
    if (despesaContas != despesaDiario)
        p.warning(kAtencao,
                  QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no "
                                 "diário Razão. \rEfetue novamente no diário razão os lançamentos de rotina do "
                                 "periodo!\r\r-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\r"
                                 "MÓDULO CONTAS           = ") +
                      formataTotal(despesaContas) + QStringLiteral("\rMÓDULO DIÁRIO-PCASP = ") +
                      formataTotal(despesaDiario) +
                      QStringLiteral("\r-----------------------------------------------------------------"));
    return std::nullopt;
}

// 25. The monthly trial balance of every entity of the unit that has journal entries, in one
// query: an entity's first entry of kind 4 or more ends its search of the journal.
std::optional<Exportacao::Parada> Exportacao::balancetesMensais(Verificacao &v)
{
    // The month as two digits, as CONPLA_TCE_MES stores it: reference 3 gives "03".
    const QString mes = QStringLiteral("%1").arg(v.estado.periodo.referencia, 2, 10, QLatin1Char('0'));
    QStringList semBalancete;
    // Lists the unit's entities that have journal entries of kind 4 or more but no trial balance
    // for the month.
    for (const db::Row &r : v.leitura.query(
             QStringLiteral("SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.CODAUDESP = ? AND NOT EXISTS (SELECT 1 FROM "
                            "CONPLA_TCE_MES M WHERE M.MES = ? AND M.UG = E.EMPRESA) AND EXISTS (SELECT 1 FROM "
                            "CONDIA_TCE D WHERE D.IE > 3 AND D.UG = E.EMPRESA) ORDER BY 1"),
             {v.estado.codigoUnidade, mes}))
        semBalancete << QString::number(r[0].intOr());
    // The entity numbers are joined with commas, for example "(2, 5)". Unlike the warnings, this
    // is an error and stops the run.
    if (!semBalancete.isEmpty()) {
        a_.prompter.error(kAtencao, QStringLiteral("Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(") +
                                        semBalancete.join(QStringLiteral(", ")) +
                                        QStringLiteral(")\r\rRecalcule os Balancetes no Diário antes de Gerar o Arquivos "
                                                       "para o SAGRES"));
        return Parada{25};
    }
    return std::nullopt;
}

// 17. Orders paid with several cheques or accounts.
std::optional<Exportacao::Parada> Exportacao::chequesPorOrdem(Verificacao &v)
{
    // A yes answer interrupts the run.
    return verificaLista(v, 17, TipoLista::Cheques, sagres::chequesPorOrdem(v.leitura, v.estado.periodo, v.estado.filtro),
                         QStringLiteral("Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma "
                                        "ordem de pagamento. Faça uma parcela para \rcada cheque e/ou conta "
                                        "individualmente.\r\rA seguir será demostrado um relatório com as Ordens de "
                                        "pagamentos que \restão nessa situação"),
                         QStringLiteral("Deseja interromper a exportação dos Arquivos ?"));
}

// 23. Carried-over commitments dated in the exercise.
std::optional<Exportacao::Parada> Exportacao::restosDoExercicio(Verificacao &v)
{
    // The rows come from the exercise year. A yes answer interrupts the run.
    return verificaLista(v, 23, TipoLista::RestosExercicio, sagres::restosDoExercicio(v.leitura, v.estado.ano),
                         QStringLiteral("Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá "
                                        "Necessário Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a Seguir "
                                        "uma Lista com Todos Esses Empenhos Relacionados\rNão é Recomendado Continuar Sem "
                                        "Corrigir Esse Problema!"),
                         QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?"));
}

// 26. Bank accounts that the court would take for one.
std::optional<Exportacao::Parada> Exportacao::contasDuplicadas(Verificacao &v)
{
    // The duplicates are searched within the entity filter. A yes answer interrupts the run.
    return verificaLista(v, 26, TipoLista::ContasDuplicadas, sagres::contasDuplicadas(v.leitura, v.estado.filtro),
                         QStringLiteral("Foram encontrado contas bancárias em duplicidade, é de estrema importância "
                                        "eliminar essa duplicidade, \rpara tanto será necessário alterar uma ou mais contas "
                                        "para que assim possam ficar diferentes.\r\rA seguir será demostrado um relatório "
                                        "com as contas bancárias que \restão nessa situação"),
                         QStringLiteral("Deseja interromper a exportação dos Arquivos ?"));
}

// Runs only after every check has passed. Each change to the host below is committed in its own
// transaction, so these updates stay in place even when the run later stops.
void Exportacao::escreve(db::Transaction &leitura, EstadoExecucao &estado, ResultadoExportacao &resultado)
{
    Prompter &p = a_.prompter;
    ObservadorExportacao &obs = a_.observador;

    // 27. January: every register item counts as inserted on 1 January, so the register files
    // list them all. One transaction: all tables or none.
    if (estado.janeiro()) {
        // Reported to the observer only in January, so other months go from the checks straight to
        // step 28.
        obs.etapa(27);
        // The first day of the exercise year, used as the insertion date of every row.
        const QDate inicioAno(estado.ano, 1, 1);
        gravaNoBanco(QStringLiteral("a data de inserção (DT_INSERIR) de DESDIS, RECDIS, DESCON, VINCODIGO e CONPLA_ORVA"),
                     QStringLiteral("Nada foi alterado e nenhum arquivo foi gerado."), [&](db::Transaction &tx) {
                         // The table names come from this fixed list only. The UPDATE has no
                         // WHERE, so every row of each table takes the date.
                         for (const char *tabela : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_ORVA"})
                             tx.execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = ?").arg(QLatin1String(tabela)),
                                        {inicioAno});
                     });
    }

    // 28. A new log and status list. The status list shows the files where they will be.
    obs.etapa(28);
    // Started only here, so a stop in the checks leaves the previous run's log as it was.
    a_.log.iniciar();
    obs.inicioEscrita();
    // The folder is shown in the system's own separators and ends with one, so file names can
    // simply be appended.
    a_.status.limpar(QDir::toNativeSeparators(estado.diretorio()) + QDir::separator());

    // 29 and 30.
    obs.etapa(29);
    // A failure here throws before any file is written; the consequence text says so.
    gravaNoBanco(QStringLiteral("a classificação (CLASSPI) das contas bancárias (DESCON)"),
                 QStringLiteral("Nenhum arquivo foi gerado."), [](db::Transaction &tx) {
                     tx.execute(QStringLiteral("UPDATE DESCON SET CLASSPI = '1' WHERE CLASSPI IS NULL"));
                 });
    // Kept in the state that the writers read.
    estado.zeros = QStringLiteral("000000");
    obs.etapa(30);
    // The same maximum executa gave to the resting bar, here used for the live bar.
    const int maximo = maximoProgressoGeral(estado.referencia());
    a_.progresso.setOverall(0, maximo);
    a_.progresso.setStep(0, 0);
    a_.progresso.setLabel(QString());

    // 31. The file names, and the working folder the files are written into.
    obs.etapa(31);
    // Throws for a reference outside 1 to 13, which step 5 has already excluded.
    estado.PREFIXO = prefixoDosArquivos(estado.unidade, estado.referencia(), estado.ANO);
    // Copied again because PREFIXO has only just been set.
    resultado.estado = estado;
    // Files are written into the working folder of this object and reach the remittance folder
    // only through instala().
    PastaRemessa remessa(estado.diretorio(), estado.PREFIXO);
    // While writing, the status list reads the files from the working folder.
    a_.status.setPastaLeitura(remessa.trabalho());

    // 32. A "Cancelar" pressed while the run prepared.
    obs.etapa(32);
    obs.processaEventos();
    // The last point where a cancel can come before any file is written.
    if (a_.progresso.cancelRequested()) {
        p.warning(kAtencao, QStringLiteral("Operação Cancelada!!"));
        resultado.fim = FimExportacao::Cancelada;
        // Returns without installing anything. The updates of steps 27 and 29 remain committed.
        return;
    }

    // 33. The files, in order; writers read the run state and never change it. A run that fails
    // or is cancelled leaves the remittance folder as it was: an earlier complete set is never
    // replaced by part of one.
    obs.etapa(33);
    ContextoEscrita contexto(leitura, a_.progresso, a_.log, a_.status);
    // Dereferences the tables loaded at step 10, which verifica always runs before escreve.
    contexto.tabelas = &*tabelas_;
    contexto.pastaTrabalho = remessa.trabalho();
    contexto.conexao = &a_.conexao;
    contexto.esperaBloqueio = a_.esperaBloqueio;
    // The live bar counts the files out of the same maximum set at step 30.
    contexto.totalArquivos = maximo;
    contexto.basePCASP = a_.configuracao.CaminhoSistema(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB");
    // Writers get the state only through this const reference, so they cannot change it.
    const EstadoExecucao &execucao = estado;
    try {
        // The order of the files is fixed by the reference.
        for (const int numero : sequenciaDeArquivos(estado.referencia())) {
            if (const FabricaEscritor *fabrica = escritorRegistrado(numero)) {
                // A fresh writer per file. escreveArquivo itself throws Cancelled when the user
                // has asked to cancel.
                const std::unique_ptr<Escritor> escritor = (*fabrica)(execucao);
                escreveArquivo(execucao, contexto, *escritor);
                continue;
            }
            // No writer for this file yet: nothing is written and the run says so.
            if (const FileLayout *layout = layoutByNumber(numero))
                a_.progresso.setLabel(layout->title);
            // Recorded in the result and reported to the observer. It still advances the bar, like
            // a written file.
            resultado.semEscritor << numero;
            obs.arquivoSemEscritor(numero);
            a_.progresso.setOverall(++contexto.arquivosGerados, maximo);
            obs.processaEventos();
            // Gives a cancel the same point, between two files, as escreveArquivo gives it.
            if (a_.progresso.cancelRequested())
                throw Cancelled{};
        }
    } catch (const Cancelled &) {
        // Only a cancel is caught here. Any other failure propagates out of escreve without saving
        // the log, confirming the writers' changes or installing the folder.
        p.error(QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"));
        resultado.fim = FimExportacao::Cancelada;
        return;
    }
    // The log the files point to is saved before they are put in place: a log that can't be
    // written stops the run like a file that can't.
    a_.log.salvar();
    // What the writers stored in the host (SAGRES_FORNECEDOR, VUZUD_SALDO_CC) becomes the host's
    // only now that every file is whole.
    contexto.confirmaGravacoes();
    // Reached only when every file, the log and the writers' stored rows have succeeded.
    remessa.instala();
    // The files are now in the remittance folder, so the status list reads them there.
    a_.status.setPastaLeitura(QString());

    // Recorded errors take precedence over the flag that some writer found rows.
    finaliza(estado, a_.log.errosEncontrados(), contexto.ARQUIVOEXPORTAR, resultado);
}

// Errors come first: a run with errors never locks the journal. Then rows found means success.
// Otherwise nothing was exported.
void Exportacao::finaliza(const EstadoExecucao &estado, bool errosEncontrados, bool exportou,
                          ResultadoExportacao &resultado)
{
    Prompter &p = a_.prompter;
    // 34. The result; on success the entity's journal is locked up to the end of the month,
    // never moved back.
    a_.observador.etapa(34);
    if (errosEncontrados) {
        p.warning(QStringLiteral("Resultado..."),
                  QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        resultado.fim = FimExportacao::ComErros;
    } else if (exportou) {
        p.information(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"));
        resultado.fim = FimExportacao::Sucesso;
        // Remains 0 when the update matches no row.
        long travadas = 0;
        gravaNoBanco(QStringLiteral("a trava do diário (TRAVADIARIO) da entidade %1 em TABEMPRESA").arg(estado.empresa),
                     QStringLiteral("Os arquivos foram gerados, mas o diário não foi travado."),
                     [&](db::Transaction &tx) {
                         // The WHERE clause only moves the lock forward or keeps it. A lock
                         // already later than the period's end is left alone, and the update
                         // counts no row.
                         travadas = tx.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = ? "
                                                              "AND (TRAVADIARIO IS NULL OR TRAVADIARIO <= ?)"),
                                               {estado.periodo.DtFim, estado.empresa, estado.periodo.DtFim});
                     });
        // No message and no travaDiario when nothing was updated. A re-run of the same month does
        // update, because an equal date matches "<=".
        if (travadas > 0) {
            // The dots of the period's end date text become slashes for the message.
            QString data = estado.periodo.sDtFim;
            data.replace(QLatin1Char('.'), QLatin1Char('/'));
            p.information(kAtencao, QStringLiteral("Trava Diário adiciona com sucesso! Data(") + data + QStringLiteral(")."));
            resultado.travaDiario = estado.periodo.DtFim;
        }
    } else {
        p.warning(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
        resultado.fim = FimExportacao::NadaExportado;
    }

    // 35. January's reminder of the cash account.
    if (estado.janeiro()) {
        // The January reminder is shown whatever the result was, even with errors or nothing
        // exported.
        a_.observador.etapa(35);
        p.information(QStringLiteral("Instruções"),
                      QStringLiteral("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a "
                                     "Seguir!"));
        a_.observador.mostraFiguraContaCaixa();
    }
    // The last step is reported on every path through finaliza.
    a_.observador.etapa(36);
}

} // namespace tcepe::sagres
