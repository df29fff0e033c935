// The plan of one exercise of the sample: every register row and every event of the year
// (commitments with their parcels, payments and withholdings, revenue collections, transfers,
// budget changes), decided in memory before anything is written. Amounts are centavos.
#pragma once

#include "demo/Aleatorio.h"
#include "demo/Catalogo.h"
#include "demo/Nomes.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace tcepe::demo {

using Centavos = std::int64_t;

// The columns of a journal entry that make its current account (and a few that travel with it).
struct Dimensao {
    QString codlo, vingrupo, vincodigo, forn, isf, funcao, subfuncao, catec, codre, anoDoc, banco, agencia,
        dvAgencia, conta, dvConta, programa, projativ;
    auto chave() const
    {
        return std::tie(codlo, vingrupo, vincodigo, forn, isf, funcao, subfuncao, catec, codre, anoDoc, banco, agencia,
                        dvAgencia, conta, dvConta, programa, projativ);
    }
    bool operator<(const Dimensao &o) const { return chave() < o.chave(); }
};

// Balances of the balance-sheet accounts per entity, account and current-account columns
// (debit positive): the closing of one exercise is the opening of the next.
using SaldosPatrimoniais = std::map<std::tuple<int, QString, Dimensao>, Centavos>;

// Bank and cash accounts (DESCON), the same in every exercise of the sample.
struct ContaBancaria {
    QString conta;    // "58123-4"; the cash account is "0001"
    QString banco, agencia, contac, recur, balco, balcoTce, classpi, tipo;
    int empresa = 0;
    QString fonte;    // link code of group "1" ("00")
    QString papel;    // "BB", "CEF", "CAIXA", "VINCULADA", "APLICACAO"
    bool caixa = false;
    // The pieces the court-ready journal keeps: bank, agency and its digit, number and digit.
    QString agenciaNumero, agenciaDigito, contaNumero, contaDigito;
    QDate abertura; // accounts opened during the year (no movement yet); invalid for the others
};

struct Fornecedor {
    int codif = 0;
    QString nome, insmf, ramo, codtip;
    bool pessoa = false;
    Endereco endereco;
};

struct Agente {
    QString cpf, rg, orgao, nome, email, tipo;
};

struct PeriodoAgente {
    int agente = 0; // index in Cadastro::agentes
    QString unidade;
    QDate inicio, fim;
};

// What stays the same from one exercise to the next: client record, suppliers, people, accounts.
struct Cadastro {
    QString cnpjPrefeitura, cnpjCamara, cnpjFundo;
    std::vector<Fornecedor> fornecedores;     // CODIF 0 (payroll) first
    std::map<QString, std::vector<int>> porRamo; // indexes into fornecedores
    int codifPrefeitura = 0, codifCamara = 0, codifFundo = 0;
    std::vector<Agente> agentes;
    std::vector<ContaBancaria> contas;
    Agente tecnico;
    QString tecnicoCrc, tecnicoRazao, tecnicoCnpj, tecnicoFone, tecnicoCelular;
    Endereco tecnicoEndereco;
    QString prefeito, tesoureiro, contador;   // names of the signatories of CADCLI
    QString enderecoPrefeitura;
};

struct FichaDespesa {
    int ficha = 0, empresa = 0;
    QString codlo, projativ, natureza, fonte; // natureza "3.3.90.30"
    Centavos dotac = 0;
    bool extra = false;
    QString balco, balcoTce, codTce, rproc, tipo;
    int fichaExtra = 0;
    int linha = -1; // catalogue line, -1 for extra-budget, carried-over and new items
    QDate criacao;  // opened during the year by special credit; invalid: in the budget law
};

struct FichaReceita {
    int ficha = 0, empresa = 0;
    QString codre, fonte;
    bool extra = false;
    Centavos totor = 0;
    Centavos totat = -1; // -1: no re-estimate
    QString codTce, balco, balcoTce, tipo;
    int fichaExtra = 0;
    int linha = -1;
};

struct Deducao {
    int ficha = 0; // the revenue item deducted (education share)
    QString codreRef, codre, codTce;
    Centavos valor = 0;
};

struct ExtraRegistro {
    int extra = 0, empresa = 0;
    QString balcoTce;
};

struct Retencao {
    int fichaReceita = 0; // index into Plano::receitas
    Centavos valor = 0;
};

struct Parcela {
    int numsub = 0, numsuba = 0;
    QDate dataLiq;
    Centavos liq = 0; // negative: annulment of a liquidation
    QDate dataPag;
    Centavos pag = 0; // negative: annulment of a payment
    QString doc;
    std::vector<Retencao> retencoes;
    int conta = -1;   // index into Cadastro::contas
    int ordem = -1;   // index into Plano::ordens
    int item = 1;     // item within the order
    QString cheque;
};

struct Movimento {
    int pkemp = 0, nempg = 0;
    QDate data;
    Centavos valor = 0; // negative annulment, positive reinforcement
};

struct Empenho {
    int pkemp = 0, nempg = 0, empresa = 0, ficha = 0, codif = 0;
    QDate data;
    Centavos valor = 0;
    QString tpem, licit, proclic, desdobro, contrato, proc;
    int codobra = 0;
    int linha = -1;        // catalogue line of the appropriation
    bool extra = false;    // extra-budget payment (consignments)
    QString historico;     // history when not derived from the line
    // Liquidated as a whole (DESPES.DTLIQ) by its only parcel, numbered 0, which carries the
    // payment alone.
    bool liquidacaoUnica = false;
    std::vector<Movimento> movimentos;
    std::vector<Parcela> parcelas;
    // Carried over from an earlier exercise.
    bool restos = false;
    QString codloAnt, cfproAnt, catecAnt, fonteAnt;
    int empresaAnt = 0;
};

struct OrdemPagamento {
    int ordpg = 0, seq = 0, empresa = 0, codif = 0;
    QDate data;
    QString historico;
};

struct LinhaArrecadacao {
    int receita = 0;        // index into Plano::receitas
    Centavos valor = 0;
    int deduz = -1;         // for a deduction: the revenue item deducted
    int conta = 0;          // index into Cadastro::contas
};

struct Arrecadacao {
    QDate data;
    int empresa = 0;
    QString historico;
    std::vector<LinhaArrecadacao> linhas;
    int nlanc = 0;          // an annulment repeats the number of the entry it annuls
    bool estorno = false;
    int empenho = -1, numsub = 0; // withholdings: the commitment (index) and parcel they came from
};

struct Transferencia {
    QDate data;
    int contaOrigem = 0, contaDestino = 0;
    Centavos valor = 0;
    bool entreEntidades = false; // TRANSFENTIDADE; otherwise a deposit between own accounts
    int numero = 0;
};

struct PendenciaBanco {
    int conta = 0;
    QDate data, baixa; // baixa invalid: still pending
    Centavos credito = 0;
    QString nome;
};

struct Decreto {
    QString numero, lei;
    QDate data;
};

struct Alteracao {
    int ficha = 0;
    QString decreto;
    int ie = 0;
    Centavos valor = 0;
    QDate data;
};

struct Divida {
    int sequencial = 0, empresa = 0;
    QString tipo, subtipo, lei, contrato, credor, contaContabil;
    QDate dtlei;
    Centavos saldoAnterior = 0, inscricao = 0, baixa = 0;
};

struct Obra {
    int sequencial = 0;
    QString numero;
};

// A programme of the catalogue set up in the year (Catalogo's novidades()).
struct NovidadeCriada {
    int indice = 0; // into novidades()
    QDate data;
    int ficha = 0;  // index into Plano::fichas
};

struct Plano {
    int ano = 0, escala = 1;
    bool principal = false; // the installation's exercise (the other is the previous year)
    std::vector<FichaDespesa> fichas;
    std::vector<FichaReceita> receitas;
    std::vector<Deducao> deducoes;
    std::vector<ExtraRegistro> extras;
    std::vector<Empenho> empenhos; // carried-over first
    std::vector<OrdemPagamento> ordens;
    std::vector<Arrecadacao> arrecadacoes;
    std::vector<Transferencia> transferencias;
    std::vector<PendenciaBanco> pendencias;
    std::vector<Decreto> decretos;
    std::vector<Alteracao> alteracoes;
    std::vector<Divida> dividas;
    std::vector<Obra> obras;
    std::vector<PeriodoAgente> ordenadores, gestores;
    std::vector<NovidadeCriada> novidades;  // the main exercise's only
    std::vector<ContaBancaria> contasNovas; // opened with the novidades, no movement
    std::vector<int> agentes; // agents registered in this exercise
    // Set once both exercises are planned: each account's opening balance, and the opening
    // balances of the balance-sheet accounts (bank accounts included).
    std::vector<Centavos> saldoInicialContas;
    SaldosPatrimoniais abertura;
};

// The registers shared by both exercises.
Cadastro gerarCadastro(std::uint64_t semente, int escala);

// Carried-over commitments invented for the first exercise (it has no previous database).
std::vector<Empenho> restosIniciais(const Cadastro &cad, std::uint64_t semente, int ano, int escala);

// The exercise `ano`, with the commitments carried over into it.
Plano planejar(const Cadastro &cad, std::uint64_t semente, int ano, int escala, bool principal,
               const std::vector<Empenho> &restos);

// Commitments of the plan still payable at 31 December, with their history up to that day,
// ready to be carried into the next exercise.
std::vector<Empenho> restosAPagar(const Plano &plano);

// Net movement of each bank account over the plan's year, and the lowest running balance
// reached from a zero opening (both in centavos, by index into Cadastro::contas).
struct FluxoConta {
    Centavos liquido = 0, minimo = 0, saidas = 0;
};
std::vector<FluxoConta> fluxoContas(const Cadastro &cad, const Plano &plano);

// Payable state of a commitment up to a date (inclusive): committed, liquidated and paid.
struct Situacao {
    Centavos empenhado = 0, liquidado = 0, pago = 0;
};
Situacao situacao(const Empenho &e, const QDate &ate);

// The natures and functional codes of an appropriation line, for histories and the journal.
QString cfpro(const FichaDespesa &f);

} // namespace tcepe::demo
