// Writers of the suppliers and agents files: suppliers (32, with the bookkeeping of who was sent
// when in SAGRES_FORNECEDOR), political agents (36), expense authorisers (37), managers (38), the
// technical officer (39), and the two annual files that no data feeds (47, 48).
// Every query reads the run's snapshot, a fixed number of them per file; the supplier file
// computes the table's new content in memory, stores it in one short read-write transaction and
// writes its lines from what it computed.
#include "core/DigitosVerificadores.h"
#include "sagres/escritores/Comum.h"
#include "sagres/Exportacao.h"
#include "sagres/FuncoesTCE.h"

#include <QSet>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tcepe::sagres::escritores {

namespace {

const QString kVazio = QStringLiteral("VÁZIO");

// " AND (E.UG IN (1,2) OR E.UG IS NULL) ": the run's entity filter on a column that is not
// named EMPRESA. Built from the run's validated integers only.
QString filtroColuna(const FiltroEmpresa &f, const QString &coluna)
{
    QString f2 = f.FILTRO_EMPRESA();
    f2.replace(QStringLiteral("TABEMPRESA.EMPRESA"), coluna);
    return f2;
}

// ---- 32. Fornecedores.txt -----------------------------------------------------------------

const QString kTipoFornecedor = QStringLiteral("FORNECEDORES");
const QString kSolucaoFornecedor = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
const QString kSolucaoFolha =
    QStringLiteral("*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE");

// A row of SAGRES_FORNECEDOR.
struct Enviado {
    QString CPFCNPJ, REF, NOME, ENDERECO, NUMERO, BAIRRO, CEP, FONE, TIPO, UF, CIDADE;
    bool novo = false;     // inserted by this run
    bool recusado = false; // the database refused it: not stored, not sent
};

// The personnel classifications of the supplier test, on the commitment's own columns (alias
// P) and on its previous-structure code CATEC_ANT (category, group, element at 1, 3 and 8-9).
const QString kPessoal = QStringLiteral(
    "((P.CATEGORIA = '3' AND P.GRUPO = '1' AND P.ELEMENTO IN ('01', '03', '04', '05', '10', '11', '16', '92')) "
    "OR (P.CATEGORIA = '3' AND P.GRUPO = '3' AND P.ELEMENTO IN ('18', '46', '48')) "
    "OR (SUBSTRING(P.CATEC_ANT FROM 1 FOR 1) = '3' AND SUBSTRING(P.CATEC_ANT FROM 3 FOR 1) = '1' AND "
    "SUBSTRING(P.CATEC_ANT FROM 8 FOR 2) IN ('01', '03', '04', '05', '10', '11', '16', '92')) "
    "OR (SUBSTRING(P.CATEC_ANT FROM 1 FOR 1) = '3' AND SUBSTRING(P.CATEC_ANT FROM 3 FOR 1) = '3' AND "
    "SUBSTRING(P.CATEC_ANT FROM 8 FOR 2) IN ('18', '46', '48')))");

class Fornecedores : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 32; }

    // The suppliers of the reference (step 4 of GRAVA_Fornecedores): those of commitments up to
    // the end of the month and those of the month's journal entries. Whether the database holds
    // a personnel commitment at all is asked first (linhas()), so the condition is a constant.
    Consulta consulta() const override { return consultaFornecedores(false); }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        if (!contexto.conexao)
            throw std::logic_error("Fornecedores.txt: the run's connection is needed to store SAGRES_FORNECEDOR");
        contexto.progresso.setLabel(QStringLiteral("10. GRAVANDO ... FORNECEDORES"));
        db::Transaction &leitura = contexto.leitura;

        // What the table holds at the start of the run.
        std::vector<Enviado> tabela;
        for (const db::Row &r : leitura.query(QStringLiteral(
                 "SELECT CPFCNPJ, REF FROM SAGRES_FORNECEDOR"))) {
            Enviado e;
            e.CPFCNPJ = texto(r["CPFCNPJ"]);
            e.REF = texto(r["REF"]);
            tabela.push_back(e);
        }

        const QString janeiro = QStringLiteral("01.") + estado_.ANO;
        const QString referencia = fim().toString(QStringLiteral("MM.yyyy"));

        // The checks and the candidates are the same for January's catch-up and for the
        // reference (the same queries with the run's period): computed once.
        verificaEntidades(contexto);
        verificaDuplicados(contexto);
        const bool haPessoal =
            !leitura.query(QStringLiteral("SELECT FIRST 1 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
                                          "WHERE P.VADEM <> 0 AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%') AND ") +
                           kPessoal)
                 .empty();
        const Consulta c = consultaFornecedores(haPessoal);
        const std::vector<Enviado> candidatos = validaCandidatos(leitura.query(c.sql, c.parametros), contexto);

        // The table's new content, as the described steps leave it.
        Operacoes ops;
        if (estado_.janeiro()) {
            ops.apagaTudo = true;
            tabela.clear();
        }
        bool temJaneiro = false;
        for (const Enviado &e : tabela)
            temJaneiro = temJaneiro || e.REF == janeiro;
        if (!temJaneiro)
            grava(janeiro, candidatos, tabela, ops);
        grava(referencia, candidatos, tabela, ops);

        armazena(ops, tabela, contexto);
        contexto.progresso.setLabel(layout().title);

        // The file: the reference's rows as stored, in table order.
        auto colunas = std::make_shared<const db::Columns>(
            QStringList{QStringLiteral("CPFCNPJ"), QStringLiteral("NOME"), QStringLiteral("TIPO"), QStringLiteral("UF"),
                        QStringLiteral("CIDADE")});
        db::Rows linhas;
        for (const Enviado &e : tabela)
            if (e.REF == referencia && !e.recusado)
                linhas.emplace_back(colunas, std::vector<db::Value>{e.CPFCNPJ, e.NOME, e.TIPO, e.UF, e.CIDADE});
        return linhas;
    }

    void termina(ContextoEscrita &, Validacao &v) override
    {
        // The problems were logged while the table was computed; the file ends with "0". The
        // log already holds this one (same TIPO and ID), so it is not written twice.
        if (primeiroErro_)
            v.ESCREVE_ERRO(primeiroErro_->tipo, primeiroErro_->solucao, primeiroErro_->erro, primeiroErro_->id);
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(l["CPFCNPJ"]), Campo(l["NOME"]), Campo(l["TIPO"]), Campo(l["UF"]), Campo(l["CIDADE"])};
    }

private:
    struct Operacoes {
        bool apagaTudo = false;
        QStringList referenciasApagadas; // DELETE ... WHERE REF = ?, in order
    };

    Consulta consultaFornecedores(bool haPessoal) const
    {
        // The client's city and state stand in for a supplier's missing ones.
        const QString colunas = QStringLiteral(
            "F.INSMF, F.NOME, F.CODIF, F.ENDER, F.NUMERO, F.BAIRRO, F.CEP, F.TELEF, "
            "COALESCE(F.CEPCI, (SELECT FIRST 1 C.CID FROM CADCLI C)) AS CEPCI, "
            "COALESCE(F.UF, (SELECT FIRST 1 C.EST FROM CADCLI C)) AS UF");
        db::Params p{fim()};
        QString sql = QStringLiteral("SELECT ") + colunas +
                      QStringLiteral(" FROM DESPES E JOIN DESFOR F ON F.CODIF = E.CODIF JOIN DESDIS D ON D.FICHA = E.FICHA "
                                     "WHERE E.DATAE <= ? AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%') AND E.VADEM <> 0 ") +
                      filtro().para(QStringLiteral("D"));
        // Where the database holds personnel commitments, only suppliers of kinds 01 and 02.
        if (haPessoal)
            sql += QStringLiteral(" AND F.CODTIP IN ('01', '02') ");
        // The court journal need not be indexed by supplier: one pass over the month's entries,
        // DESFOR looked up by its document.
        sql += QStringLiteral(" UNION SELECT ") + colunas +
               QStringLiteral(" FROM CONDIA_TCE E JOIN DESFOR F ON F.AUDESP_NUMERO = E.FORN_IDENT "
                              "WHERE E.DATAE >= ? AND E.DATAE <= ? AND F.INSMF IS NOT NULL AND F.INSMF <> '' ") +
               filtroColuna(filtro(), QStringLiteral("E.UG")) + QStringLiteral(" ORDER BY 3, 1, 2");
        p.emplace_back(inicio());
        p.emplace_back(fim());
        return {sql, p};
    }

    void erro(ContextoEscrita &contexto, const QString &solucao, const QString &texto, const QString &id)
    {
        contexto.log.ESCREVE_ERRO(32, kTipoFornecedor, solucao, texto, id);
        if (!primeiroErro_)
            primeiroErro_ = LogErros::Erro{32, QStringLiteral("E"), kTipoFornecedor, id, texto, solucao};
    }

    // Entities as suppliers: every entity must be registered as a supplier by its CNPJ. Those of
    // other kinds sharing the CNPJ of a city hall or council are that entity.
    void verificaEntidades(ContextoEscrita &contexto)
    {
        const db::Rows entidades = contexto.leitura.query(QStringLiteral(
            "SELECT DISTINCT E.CGC, E.NOME FROM TABEMPRESA E WHERE E.TIPO IN ('1', '2') OR NOT EXISTS "
            "(SELECT 1 FROM TABEMPRESA X WHERE X.TIPO IN ('1', '2') AND X.CGC = E.CGC) ORDER BY 1, 2"));
        if (entidades.empty())
            return;
        QStringList digitos;
        for (const db::Row &e : entidades)
            if (!digitos.contains(SoNumeros(texto(e["CGC"]))))
                digitos << SoNumeros(texto(e["CGC"]));
        // One look-up for all of them; the count of markers is the count of distinct CNPJs.
        db::Params p(digitos.begin(), digitos.end());
        QStringList marcas;
        for (qsizetype i = 0; i < digitos.size(); ++i)
            marcas << QStringLiteral("?");
        QSet<QString> cadastrados;
        for (const db::Row &r : contexto.leitura.query(
                 QStringLiteral("SELECT DISTINCT AUDESP_NUMERO FROM DESFOR WHERE AUDESP_NUMERO IN (") +
                     marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                 p))
            cadastrados.insert(texto(r[0]));
        for (const db::Row &e : entidades)
            if (!cadastrados.contains(SoNumeros(texto(e["CGC"]))))
                erro(contexto, QStringLiteral("FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"),
                     QStringLiteral("FORNECEDOR NÃO CADASTRADO [") + texto(e["NOME"]) + QStringLiteral("]"),
                     VAZIO(texto(e["CGC"])));
    }

    void verificaDuplicados(ContextoEscrita &contexto)
    {
        for (const db::Row &r : contexto.leitura.query(
                 QStringLiteral("SELECT INSMF, COUNT(*) AS QTD FROM DESFOR WHERE INSMF IS NOT NULL AND INSMF <> ? "
                                "GROUP BY INSMF HAVING COUNT(*) > 1 ORDER BY 2, 1"),
                 {QStringLiteral("00.000.000/0000-00")}))
            erro(contexto, QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS"),
                 QStringLiteral("FORNECEDOR EM DUPLICIDADE"), VAZIO(texto(r["INSMF"])));
    }

    // Each supplier's checks (step 5) and the row it would be stored as (steps 6 and 7).
    std::vector<Enviado> validaCandidatos(const db::Rows &linhas, ContextoEscrita &contexto)
    {
        const QString invalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");
        std::vector<Enviado> r;
        for (const db::Row &l : linhas) {
            const QString insmf = texto(l["INSMF"]);
            const QString codif = texto(l["CODIF"]);
            const QString cidade = texto(l["CEPCI"]);
            const QString uf = texto(l["UF"]);
            const bool folha = codif.trimmed() == u"0";

            if (vazio(insmf))
                erro(contexto, kSolucaoFornecedor, invalido, codif);
            else if (vazio(texto(l["NOME"])))
                erro(contexto, kSolucaoFornecedor, QStringLiteral("NOME DO FORNECEDOR INVALIDO"), codif);
            else if (insmf.size() < 14)
                erro(contexto, kSolucaoFornecedor, invalido, codif);
            if (vazio(cidade))
                erro(contexto, folha ? kSolucaoFolha : kSolucaoFornecedor, QStringLiteral("CIDADE DO FORNECEDOR INVALIDO"),
                     folha ? QStringLiteral("FOLHA (INTERNO)") : codif);
            if (vazio(uf))
                erro(contexto, folha ? kSolucaoFolha : kSolucaoFornecedor, QStringLiteral("UF DO FORNECEDOR INVALIDO"),
                     folha ? QStringLiteral("FOLHA (INTERNO)") : codif);
            QString tipo = insmf.size() == 14 ? QStringLiteral("1") : QStringLiteral("2");
            if (!folha && ((tipo == u"1" && !cpfValido(insmf.trimmed())) ||
                           (tipo == u"2" && insmf.size() == 18 && !cnpjValido(insmf))))
                erro(contexto, kSolucaoFornecedor, invalido, codif);

            Enviado e;
            if (LimpaTexto(insmf).isEmpty()) {
                e.CPFCNPJ = FormataNumero(LimpaTexto(codif), 14);
                tipo = QStringLiteral("3");
            } else {
                e.CPFCNPJ = FormataNumero(insmf, tipo == u"1" ? 11 : 14);
            }
            e.TIPO = tipo;
            e.NOME = LimpaTexto(texto(l["NOME"]));
            e.ENDERECO = texto(l["ENDER"]);
            e.NUMERO = texto(l["NUMERO"]);
            e.BAIRRO = texto(l["BAIRRO"]);
            e.CEP = texto(l["CEP"]);
            e.FONE = texto(l["TELEF"]);
            e.UF = LimpaTexto(uf);
            e.CIDADE = LimpaTexto(cidade);
            r.push_back(e);
        }
        return r;
    }

    // GRAVA_Fornecedores for reference R on the table in memory: R's rows go, then every
    // supplier not yet in the table (under any reference) comes in under R.
    static void grava(const QString &ref, const std::vector<Enviado> &candidatos, std::vector<Enviado> &tabela,
                      Operacoes &ops)
    {
        std::erase_if(tabela, [&](const Enviado &e) { return e.REF == ref; });
        ops.referenciasApagadas << ref;
        QSet<QString> chaves;
        for (const Enviado &e : tabela)
            chaves.insert(e.CPFCNPJ);
        for (const Enviado &c : candidatos) {
            if (chaves.contains(c.CPFCNPJ))
                continue;
            Enviado e = c;
            e.REF = ref;
            e.novo = true;
            chaves.insert(e.CPFCNPJ);
            tabela.push_back(e);
        }
    }

    // One transaction for the whole change, committed by the run once every file is written: a
    // run stopped half-way leaves the table as it was. A row the database refuses is undone
    // alone (its savepoint), logged and left out of the file; another user's lock, held longer
    // than the wait, ends the run naming the table.
    void armazena(const Operacoes &ops, std::vector<Enviado> &tabela, ContextoEscrita &contexto)
    {
        try {
            db::TransactionOptions opcoes;
            opcoes.lockTimeout = contexto.esperaBloqueio;
            auto transacao = std::make_unique<db::Transaction>(*contexto.conexao, opcoes);
            db::Transaction &escrita = *transacao;
            if (ops.apagaTudo)
                escrita.execute(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR"));
            for (const QString &ref : ops.referenciasApagadas)
                escrita.execute(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR WHERE REF = ?"), {ref});
            db::Statement marca(escrita, QStringLiteral("SAVEPOINT FORNECEDOR"));
            db::Statement volta(escrita, QStringLiteral("ROLLBACK TO SAVEPOINT FORNECEDOR"));
            db::Statement insere(escrita,
                                 QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (REF, CPFCNPJ, NOME, ENDERECO, NUMERO, "
                                                "BAIRRO, CEP, FONE, TIPO, UF, CIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (Enviado &e : tabela) {
                if (!e.novo)
                    continue;
                marca.execute();
                try {
                    insere.execute({e.REF, e.CPFCNPJ, e.NOME, e.ENDERECO, e.NUMERO, e.BAIRRO, e.CEP, e.FONE, e.TIPO, e.UF,
                                    e.CIDADE});
                } catch (const db::DatabaseError &falha) {
                    if (db::isLockConflict(falha))
                        throw;
                    volta.execute();
                    e.recusado = true;
                    erro(contexto,
                         QStringLiteral("VERIFIQUE O FORNECEDOR EM UTILITÁRIOS > ACERTAR REFERÊNCIA DE ENVIO DO "
                                        "FORNECEDOR"),
                         falha.lines().join(u' '), e.CPFCNPJ);
                }
            }
            contexto.gravacoesPendentes.push_back(
                {QStringLiteral("a tabela dos fornecedores enviados ao SAGRES (SAGRES_FORNECEDOR)"), std::move(transacao)});
        } catch (const db::DatabaseError &falha) {
            if (!db::isLockConflict(falha))
                throw;
            throw ErroRegistroEmUso(
                QStringLiteral("Registro em uso por outro usuário: a tabela dos fornecedores enviados ao SAGRES "
                               "(SAGRES_FORNECEDOR) está sendo alterada em outro programa ou estação, e a espera passou "
                               "de %1 segundos.\rNada foi alterado nessa tabela e o arquivo Fornecedores.txt não foi "
                               "gerado.\rTente novamente quando o outro usuário concluir.")
                    .arg(contexto.esperaBloqueio));
        }
    }

    std::optional<LogErros::Erro> primeiroErro_; // to give the file its "0"
};

// ---- 36. AgentePolitico.txt ---------------------------------------------------------------

class AgentePolitico : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 36; }

    Consulta consulta() const override
    {
        // By month only: an agent registered in the same month of another year is sent too.
        return {QStringLiteral("SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA "
                               "FROM TCEPI_AGENTEPOLITICO WHERE EXTRACT(MONTH FROM DATA) = ? ORDER BY CODIGO"),
                {inicio().month()}};
    }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        // An empty file is a problem only in January. (Elsewhere the status list shows "3" for
        // any file without lines.)
        db::Rows r = Escritor::linhas(contexto);
        if (r.empty() && estado_.janeiro())
            contexto.log.ESCREVE_ERRO(36, tipo(), solucao(),
                                      QStringLiteral("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"), kVazio);
        return r;
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        const QString id = VAZIO(texto(l["CPF"]));
        const struct {
            bool falha;
            const char *erro;
        } checks[] = {
            {vazio(texto(l["TIPO"])), "TIPO INVÁLIDO OU NÃO INFORMADO"},
            {l["DATA"].isNull(), "DATA DE CADASTRO INVALIDA"},
            {vazio(texto(l["EMAIL"])), "EMAIL NO CADASTRO INVALIDA"},
            {!cpfValido(texto(l["CPF"]).trimmed()), "CPF AGENTE POLITICO INVALIDO"},
            {vazio(texto(l["RG"])), "RG NO CADASTRO INVALIDA"},
            {vazio(texto(l["ORGAO"])), "ORGAO EXPEDITOR NO CADASTRO INVALIDA"},
        };
        for (const auto &c : checks)
            if (c.falha)
                v.ESCREVE_ERRO(tipo(), solucao(), QString::fromUtf8(c.erro), id);
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(SoNumeros(texto(l["CPF"]))), Campo::pronto(FormataNumero(texto(l["RG"]), 11)), Campo(l["ORGAO"]),
                Campo(l["NOME"]), Campo(l["MUNICIPIO"]), Campo(l["UF"]), Campo(l["EMAIL"]), Campo(texto(l["TIPO"]))};
    }

private:
    static QString tipo() { return QStringLiteral("AGENTE POLITICO"); }
    static QString solucao() { return QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS"); }
};

// ---- 37. Ordenador.txt and 38. Gestor.txt -------------------------------------------------

// The periods of a register that start or end in the month, per budget unit of the run's
// entities: units of ordinary items, previous-year units of commitments, and previous-year
// units of carried-over commitments still payable. DATA is always the start; TIPO "1" when
// the period starts in the month, "2" when it only ends there.
class PeriodoAgente : public EscritorDoPeriodo {
public:
    PeriodoAgente(const EstadoExecucao &e, bool gestor) : EscritorDoPeriodo(e), gestor_(gestor) {}
    int numero() const override { return gestor_ ? 38 : 37; }

    Consulta consulta() const override
    {
        const QString tabela = gestor_ ? QStringLiteral("TCEPI_GESTOR") : QStringLiteral("TCEPI_ORDENADOR");
        const QString f = filtro().para(QStringLiteral("D"));
        const int mes = inicio().month();
        db::Params p;
        // One part: the kind, the period and its agent, the month's condition; `deFrom` are the
        // values of the part's FROM (CALCULA_APAGAR's date), bound between those of the kind and
        // of the condition.
        auto parte = [&](const QString &de, const QString &onde, const db::Params &deFrom) {
            p.insert(p.end(), {mes, mes});
            p.insert(p.end(), deFrom.begin(), deFrom.end());
            p.insert(p.end(), {mes, mes});
            return QStringLiteral("SELECT O.UNIDADE, A.CPF, O.DTINI AS DATA, CASE WHEN EXTRACT(MONTH FROM O.DTINI) = ? "
                                  "THEN '1' WHEN EXTRACT(MONTH FROM O.DTFIM) = ? THEN '2' END AS TIPO FROM ") +
                   de + QStringLiteral(" JOIN ") + tabela +
                   QStringLiteral(" O ON O.UNIDADE = T.CODLO JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG "
                                  "WHERE ") +
                   onde + QStringLiteral(" AND (EXTRACT(MONTH FROM O.DTINI) = ? OR EXTRACT(MONTH FROM O.DTFIM) = ?) ") +
                   f;
        };
        QString sql = parte(QStringLiteral("TABUNIDADE T JOIN DESDIS D ON D.CODLO = T.CODLO "
                                           "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"),
                            QStringLiteral("D.EXTRA = 'N' AND T.CODLO IS NOT NULL AND T.CODLO <> ''"), {});
        sql += QStringLiteral(" UNION ") +
               parte(QStringLiteral("DESPES P JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT JOIN DESDIS D ON D.FICHA = P.FICHA "
                                    "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"),
                     QStringLiteral("E.EMPRESA IS NOT NULL AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> ''"), {});
        sql += QStringLiteral(" UNION ") +
               parte(QStringLiteral("CALCULA_APAGAR(?) C JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES P ON P.PKEMP = "
                                    "C.PKEMP JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT JOIN TABEMPRESA E ON E.EMPRESA = "
                                    "D.EMPRESA"),
                     QStringLiteral("D.BALCO LIKE '3211%' AND C.VADEM > 0 AND P.CODLO_ANT IS NOT NULL AND "
                                    "P.CODLO_ANT <> ''"),
                     {inicio()});
        sql += QStringLiteral(" ORDER BY 1, 2, 3, 4");
        return {sql, p};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const Campo cpf(SoNumeros(texto(l["CPF"])));
        const Campo unidadeOrc = Campo::pronto(unidade(l["UNIDADE"]));
        if (gestor_)
            return {cpf, Campo(l["DATA"]), Campo(l["TIPO"]), unidadeOrc};
        return {cpf, unidadeOrc, Campo(l["DATA"]), Campo(l["TIPO"])};
    }

private:
    bool gestor_;
};

class Ordenador : public PeriodoAgente {
public:
    explicit Ordenador(const EstadoExecucao &e) : PeriodoAgente(e, false) {}
};

class Gestor : public PeriodoAgente {
public:
    explicit Gestor(const EstadoExecucao &e) : PeriodoAgente(e, true) {}
};

// ---- 39. TecnicoResponsavel.txt -----------------------------------------------------------

// The software house named in every record.
const QString kEmpresaSoftware = QStringLiteral("ORVA SISTEMAS");

class TecnicoResponsavel : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 39; }

    Consulta consulta() const override
    {
        // Every officer but the deactivated ones: the register stores "N" when "Desativar esse
        // Responsável" is ticked, "S" when it is not, and nothing until the box is touched.
        return {QStringLiteral("SELECT CODIGO, CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, ENDERECO, "
                               "NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP FROM TCEPI_RESPOSANVEL "
                               "WHERE ATIVO IS DISTINCT FROM 'N' ORDER BY CODIGO"),
                {}};
    }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        db::Rows r = Escritor::linhas(contexto);
        if (r.empty() && estado_.janeiro())
            contexto.log.ESCREVE_ERRO(39, tipo(), solucao(), QStringLiteral("NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!"),
                                      kVazio);
        return r;
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        const QString id = VAZIO(texto(l["CPF"]));
        const QString t = texto(l["TIPO"]).trimmed();
        if (!cpfValido(texto(l["CPF"]).trimmed()))
            v.ESCREVE_ERRO(tipo(), solucao(), QStringLiteral("CPF DO TÉCNICO INVALIDO"), id);
        if (t.isEmpty() || t == u"6")
            v.ESCREVE_ERRO(tipo(), solucao(), QStringLiteral("TIPO INVÁLIDO OU NÃO INFORMADO"), id);
        if (vazio(texto(l["EMAIL"])))
            v.ESCREVE_ERRO(tipo(), solucao(), QStringLiteral("EMAIL NO CADASTRO INVALIDA"), id);
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(SoNumeros(texto(l["CPF"]))),
                Campo(l["NOME"]),
                Campo(l["RAZAO"]),
                Campo(kEmpresaSoftware),
                Campo(l["EMAIL"]),
                Campo(l["ENDERECO"]),
                Campo(l["NUMERO"]),
                Campo(l["COMPLEMENTO"]),
                Campo(l["BAIRRO"]),
                Campo(l["MUNICIPIO"]),
                Campo(l["ESTADO"]),
                Campo(texto(l["CEP"])),
                Campo(texto(l["DDDFONE"])),
                Campo(texto(l["FONE"])),
                Campo(texto(l["CELULAR"])),
                Campo(texto(l["CNPJ"])),
                Campo::pronto(FormataNumero(texto(l["CRC"]), 10)),
                Campo(texto(l["TIPO"]))};
    }

private:
    static QString tipo() { return QStringLiteral("TÉCNICO RESPONSÁVEL"); }
    static QString solucao()
    {
        return QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL");
    }
};

// ---- 47. RemuneracaoAgentesEletivos.txt and 48. ContribuicaoPrevidenciaria.txt ------------

// No data source feeds them: written empty, status "3", no query.
class ArquivoAnualVazio : public Escritor {
public:
    ArquivoAnualVazio(const EstadoExecucao &e, int numero) : Escritor(e), numero_(numero) {}
    int numero() const override { return numero_; }
    bool ignorado() const override { return true; }
    Consulta consulta() const override { return {}; }
    QList<Campo> campos(const db::Row &) const override { return {}; }

private:
    int numero_;
};

class RemuneracaoAgentesEletivos : public ArquivoAnualVazio {
public:
    explicit RemuneracaoAgentesEletivos(const EstadoExecucao &e) : ArquivoAnualVazio(e, 47) {}
};

class ContribuicaoPrevidenciaria : public ArquivoAnualVazio {
public:
    explicit ContribuicaoPrevidenciaria(const EstadoExecucao &e) : ArquivoAnualVazio(e, 48) {}
};

[[maybe_unused]] const bool registrados =
    registraEscritor(32, fabrica<Fornecedores>()) && registraEscritor(36, fabrica<AgentePolitico>()) &&
    registraEscritor(37, fabrica<Ordenador>()) && registraEscritor(38, fabrica<Gestor>()) &&
    registraEscritor(39, fabrica<TecnicoResponsavel>()) &&
    registraEscritor(47, fabrica<RemuneracaoAgentesEletivos>()) &&
    registraEscritor(48, fabrica<ContribuicaoPrevidenciaria>());

} // namespace

} // namespace tcepe::sagres::escritores
