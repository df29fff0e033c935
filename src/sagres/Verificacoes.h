// The queries behind the checks of a SAGRES run and the lists that some checks print: the
// problem list of carried-over commitments with an unknown budget unit (also the verification
// button), the orders paid with several cheques, the carried-over commitments dated in the
// exercise and the duplicate bank accounts. The lists are data; whoever shows them (the
// desktop's preview, the command line) implements ImpressoraListas.
#pragma once

#include "core/Decimal.h"
#include "core/Prompter.h"
#include "core/db/Database.h"
#include "sagres/ExportacaoEstado.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tcepe::sagres {

// An entity as the entity box reads it.
struct DadosEntidade {
    int empresa = 0;
    QString nome;
    std::optional<int> codaudesp; // the court's unit code; none when blank or zero
    QString tipo;                 // TIPO trimmed
};

// The entity of that number; none when TABEMPRESA has no such row.
std::optional<DadosEntidade> consultaEntidade(db::Transaction &leitura, int empresa);
std::optional<DadosEntidade> consultaEntidade(db::Connection &conexao, int empresa);

// The entities of the run for an entity of a non-blank TIPO: only the entity itself when its
// TIPO is neither "1" nor "8" or when `somenteEntidade`; otherwise every entity whose CODAUDESP
// is `unidade`, and rows without an entity. None when the TIPO is blank (or the entity is
// missing); an empty list of entities when no entity has that unit code.
std::optional<FiltroEmpresa> filtroDaEntidade(db::Transaction &leitura, int empresa, int unidade,
                                              bool somenteEntidade);
std::optional<FiltroEmpresa> filtroDaEntidade(db::Connection &conexao, int empresa, int unidade,
                                              bool somenteEntidade);

enum class TipoLista {
    Problemas,        // "RELAÇÃO DE PROBLEMAS ENCONTRADOS"
    Cheques,          // "Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado"
    RestosExercicio,  // "RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO"
    ContasDuplicadas, // "RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES"
};

QString tituloLista(TipoLista tipo);

// The heading of the lists: the exercise and the host client, read just before printing.
struct CabecalhoLista {
    QString exercicio; // CADCLI.MEXER
    QString cliente;   // CLNT1
    QString endereco;  // ENDERE
    QString cnpj;      // CGC
};
CabecalhoLista cabecalhoLista(db::Transaction &leitura);
CabecalhoLista cabecalhoLista(db::Connection &conexao);

struct ListaVerificacao {
    TipoLista tipo = TipoLista::Problemas;
    CabecalhoLista cabecalho;
    // Problemas: EMPRESA, TIPO, CHAVE, VALOR, ERRO, SOLUCAO
    // Cheques: CODLO, ORDPG, EMPRESA, NEMPG, NUMSUB, EXTRACT (year), COUNT
    // RestosExercicio: EMPRESA, NEMPG, DATAE, VADEM, ANO_RESTO
    // ContasDuplicadas: EMPRESA, BANCO, AGENCIA, CONTA, CONTAC, RECUR, SAGRES (the court key)
    db::Rows linhas;
};

// Shows a list and returns when the user has seen it (the run waits before asking).
class ImpressoraListas {
public:
    virtual ~ImpressoraListas() = default;
    virtual void imprime(const ListaVerificacao &lista) = 0;
};

// The list as plain text: its title, then one line per row with the fields joined by " | ".
QString textoLista(const ListaVerificacao &lista);

// The queries of the lists read in a transaction (the run's snapshot); the overloads on a
// connection read in a short read-only transaction of their own (reports, the window's button).
//
// Carried-over commitments still payable on 1 January of `ano` whose previous-year budget unit
// CODLO_ANT is no TABUNIDADE.CODLO (the problem list).
db::Rows problemasUnidadesRestos(db::Transaction &leitura, int ano);
db::Rows problemasUnidadesRestos(db::Connection &conexao, int ano);
// Orders paid with several cheques or accounts in the period (the cheque list).
db::Rows chequesPorOrdem(db::Transaction &leitura, const PeriodoReferencia &periodo, const FiltroEmpresa &filtro);
db::Rows chequesPorOrdem(db::Connection &conexao, const PeriodoReferencia &periodo, const FiltroEmpresa &filtro);
// Carried-over commitments dated in the exercise year (the carried-over list).
db::Rows restosDoExercicio(db::Transaction &leitura, int ano);
db::Rows restosDoExercicio(db::Connection &conexao, int ano);
// Bank accounts whose court key (FormataNumero(FormataConta(CONTA), 12)) is not unique, in key
// order, each with its key as SAGRES.
db::Rows contasDuplicadas(db::Transaction &leitura, const FiltroEmpresa &filtro);
db::Rows contasDuplicadas(db::Connection &conexao, const FiltroEmpresa &filtro);

// "Verificar Unidade Orçamentária": the problem list, or the message that there is none.
void verificaUnidadeOrcamentaria(db::Connection &conexao, int ano, Prompter &prompter, ImpressoraListas &impressora);

// "#,##0.00" as the Brazilian settings print it: "1.234,56", "-0,50".
QString formataTotal(const Decimal &valor);

} // namespace tcepe::sagres
