// The export run: checks 1 to 26, the preparation 27 to 32, the files 33 and the end 34 to 36.
// Each check passes, or shows its message and ends the run before anything is written, or asks.
// Every value reaching SQL is bound; SQL text holds only constants and validated integers.
#include "sagres/Exportacao.h"

#include "sagres/Escritor.h"
#include "sagres/ExportacaoArquivos.h"
#include "sagres/FuncoesTCE.h"
#include "sagres/Layout.h"
#include "sagres/TabelasTCE.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace tcepe::sagres {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kSecaoParametros = QStringLiteral("VUZUD_2014");

QString texto(const db::Value &v)
{
    return v.toString().trimmed();
}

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
    if (pasta.isEmpty() || (!pasta.endsWith(u'\\') && !pasta.endsWith(u'/')))
        return false;
    const QString semSeparador = pasta.left(pasta.size() - 1);
    if (semSeparador.isEmpty())
        return false;
    const QFileInfo info(semSeparador);
    return info.exists() && info.isDir() && info.isWritable();
}

// The progress bars and the status label back to rest, whatever way the run ends.
class RestauraProgresso {
public:
    RestauraProgresso(Progress &p, int maximo) : p_(p), maximo_(maximo) {}
    ~RestauraProgresso()
    {
        try {
            p_.setOverall(0, maximo_);
            p_.setStep(0, 0);
            p_.setLabel(QString());
        } catch (...) {
        }
    }
    void setMaximo(int m) { maximo_ = m; }

private:
    Progress &p_;
    int maximo_;
};

const QString kMensagemRateio =
    QStringLiteral("\rEntre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar "
                   "Rateio dos cheques p/ empenhos\"!");
const QStringList kBotoesRateio{QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")};

} // namespace

QString mensagemTipoNaoDefinido()
{
    return QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
                          "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"");
}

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

QString mensagemEntidadesObrigadas()
{
    return QStringLiteral("Ficam obrigados ao envio de remessa de dados e informações individualizados:\r\r    "
                          "Prefeituras;\r    Câmaras municipais;\r    Entidades vinculadas ao regime próprio de "
                          "previdência social – RPPS,\r\rAs outras entidades devem usar o mesmo Código SAGRES da "
                          "Prefeitura");
}

ResultadoExportacao Exportacao::executa(const EscolhasExportacao &escolhas)
{
    RestauraProgresso restaura(a_.progresso, 41);
    EstadoExecucao estado;
    ResultadoExportacao resultado = verifica(escolhas, estado);
    if (resultado.etapa != 0)
        return resultado;
    restaura.setMaximo(maximoProgressoGeral(estado.referencia()));
    resultado.estado = estado;
    escreve(estado, resultado);
    return resultado;
}

ResultadoExportacao Exportacao::verifica(const EscolhasExportacao &e, EstadoExecucao &estado)
{
    db::Connection &c = a_.conexao;
    Prompter &p = a_.prompter;
    ObservadorExportacao &obs = a_.observador;
    const auto parada = [](int etapa, CampoExportacao foco = CampoExportacao::Nenhum) {
        ResultadoExportacao r;
        r.fim = FimExportacao::Interrompida;
        r.etapa = etapa;
        r.foco = foco;
        return r;
    };

    // 1. The exercise year, re-read at each run.
    obs.etapa(1);
    estado.ANO = texto(c.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")));

    // 2 to 5. The required choices.
    obs.etapa(2);
    if (e.referencia == 0 && !e.separador) {
        p.warning(kAtencao, QStringLiteral("Escolha o Mês de Referência !"));
        return parada(2, CampoExportacao::Mes);
    }
    obs.etapa(3);
    // The year goes into dates and file names: four digits, not only four characters.
    if (estado.ANO.size() != 4 || !soDigitos(estado.ANO)) {
        p.warning(kAtencao, QStringLiteral("O Exercício (") + estado.ANO + QStringLiteral(") não é Válido!"));
        return parada(3);
    }
    estado.ano = estado.ANO.toInt();
    obs.etapa(4);
    if (e.empresa.trimmed().isEmpty()) {
        p.warning(kAtencao, QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"));
        return parada(4, CampoExportacao::Empresa);
    }
    obs.etapa(5);
    if (e.separador || e.referencia < 1 || e.referencia > 13) {
        p.warning(kAtencao, QStringLiteral("Selecione uma Referência Válida!"));
        return parada(5, CampoExportacao::Mes);
    }
    // The entity number and the unit code reach SQL and the file names: integers only.
    const std::optional<int> empresa = numeroDigitado(e.empresa);
    if (!empresa) {
        p.warning(kAtencao, QStringLiteral("Entidade Contábil Inválida! Informe o número da entidade."));
        return parada(5, CampoExportacao::Empresa);
    }
    const std::optional<int> unidade = numeroDigitado(e.unidade);
    if (!unidade) {
        p.warning(kAtencao, QStringLiteral("Unidade Gestora Inválida! Informe o código SAGRES da unidade (somente números)."));
        return parada(5, CampoExportacao::Unidade);
    }
    estado.empresa = *empresa;
    estado.codigoUnidade = *unidade;
    estado.unidade = e.unidade.trimmed();
    estado.periodo = periodoDaReferencia(e.referencia, estado.ano);
    estado.pasta = e.pasta;
    estado.chINICIAL = e.chINICIAL;
    estado.chElenco = e.chElenco;
    estado.rzChEmpresa = e.rzChEmpresa;
    const PeriodoReferencia &periodo = estado.periodo;

    // 6 and 7. The annual closing: city halls only, after the year's closing entries.
    if (periodo.referencia == 13) {
        obs.etapa(6);
        const QString tipo =
            texto(c.scalar(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {estado.empresa}));
        if (tipo != u"1") {
            p.warning(kAtencao, QStringLiteral("A competência 13 (Final Anual) deverá ser enviada apenas pelas prefeituras "
                                               "e os dados deverão consolidar todos os poderes!"));
            return parada(6, CampoExportacao::Empresa);
        }
        obs.etapa(7);
        const std::int64_t encerramento =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE = ?"),
                     {QDate(estado.ano, 12, 31)})
                .intOr();
        if (encerramento == 0) {
            p.information(kAtencao, QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 "
                                                   "(Final Anual)!"));
            return parada(7);
        }
    }

    // 8. The folder.
    obs.etapa(8);
    if (!pastaValida(e.pasta)) {
        p.warning(kAtencao, QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"));
        return parada(8, CampoExportacao::Pasta);
    }

    // 9. The folder and the unit are remembered for the next time.
    obs.etapa(9);
    const config::IniFile parametros = a_.configuracao.tcepeParam();
    parametros.write(kSecaoParametros, QStringLiteral("CAMINHO"), e.pasta);
    parametros.write(kSecaoParametros, QStringLiteral("UNIDADE"), e.unidade);

    // 10. The court's element and funding-source lists.
    obs.etapa(10);
    tabelas_.emplace(a_.configuracao.CaminhoSistema(QStringLiteral("TD")));
    if (!tabelas_->carregaTabelasDaExportacao(p))
        return parada(10);

    // 11. Carried-over commitments whose budget unit no longer exists.
    obs.etapa(11);
    {
        ListaVerificacao lista;
        lista.tipo = TipoLista::Problemas;
        lista.linhas = problemasUnidadesRestos(c, estado.ano);
        if (!lista.linhas.empty()) {
            p.warning(kAtencao, QStringLiteral("Foi Encontrado Problemas nas Undiades Orçamentárias de Restos a Pagar!"));
            lista.cabecalho = cabecalhoLista(c);
            a_.listas.imprime(lista);
            if (p.question(kAtencao, QStringLiteral("Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, "
                                                    "Deseja Interromper a Exportação?")))
                return parada(11);
        }
    }

    // 12. Registers that must not be empty.
    obs.etapa(12);
    {
        struct Cadastro {
            QString sql;
            QString mensagem;
        };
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
            if (c.scalar(cadastro.sql).intOr() == 0) {
                p.warning(tituloLancamentoInterrompido(), cadastro.mensagem);
                return parada(12);
            }
        }
    }

    // 13. Payment orders of the entity in the period without allocation to commitments.
    obs.etapa(13);
    {
        // ID is RATEIO_PAGAMENTO's: ORDPAG has no such column.
        const db::Rows ordens = c.query(
            QStringLiteral("SELECT ORDPAG.ORDPG,ORDPAG.ORDPGSEQ,ORDPAG.EMPRESA FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP "
                           "ON RP.ORDPG=ORDPAG.ORDPG  WHERE    ID IS NULL  AND ORDPAG.COMP='S' AND ORDPAG.EMPRESA = ? "
                           "AND ORDPAG.DTPAG>=? AND ORDPAG.DTPAG<=? ORDER BY ORDPAG.ORDPG"),
            {estado.empresa, periodo.inicio, periodo.DtFim});
        if (!ordens.empty()) {
            const int escolha = p.choice(QStringLiteral("DIARIO TCE"),
                                         QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!") +
                                             kMensagemRateio,
                                         kBotoesRateio, Icon::Information);
            if (escolha == 0)
                return parada(13);
            if (escolha == 1) {
                p.warning(kAtencao, QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                                   "ORDEM DE PAGAMENTO N.") +
                                        texto(ordens[0][QStringLiteral("ORDPGSEQ")]) + QStringLiteral(" ENTIDADE:") +
                                        texto(ordens[0][QStringLiteral("EMPRESA")]) + QStringLiteral("!"));
                return parada(13);
            }
        }
    }

    // 14. Commitments whose allocated payments differ from their parcel payments.
    obs.etapa(14);
    {
        const db::Rows empenhos = c.query(
            QStringLiteral(
                "SELECT P.PKEMP, P.NEMPG, "
                "COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = P.PKEMP AND R.DTLAN >= ? "
                "AND R.DTLAN <= ? AND R.ITEM <> 99999), 0) AS RATEIO, "
                "COALESCE((SELECT SUM(S.VAPAG) FROM DESSUB S WHERE S.PKEMP = P.PKEMP AND S.DTPAG >= ? "
                "AND S.DTPAG <= ?), 0) AS PAGO "
                "FROM DESPES P WHERE P.PKEMPA IS NULL AND (EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = "
                "P.PKEMP AND R.DTLAN >= ? AND R.DTLAN <= ? AND R.ITEM <> 99999) OR EXISTS (SELECT 1 FROM DESSUB S "
                "WHERE S.PKEMP = P.PKEMP AND S.DTPAG >= ? AND S.DTPAG <= ?)) ORDER BY P.PKEMP"),
            {periodo.inicio, periodo.DtFim, periodo.inicio, periodo.DtFim, periodo.inicio, periodo.DtFim, periodo.inicio,
             periodo.DtFim});
        const db::Row *diferente = nullptr;
        for (const db::Row &r : empenhos) {
            if (Arredonda(2, r[QStringLiteral("RATEIO")].decimalOr()) != Arredonda(2, r[QStringLiteral("PAGO")].decimalOr())) {
                diferente = &r;
                break;
            }
        }
        if (diferente) {
            const int escolha = p.choice(QStringLiteral("DIARIO TCE"),
                                         QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de "
                                                        "pagamento!") +
                                             kMensagemRateio,
                                         kBotoesRateio, Icon::Information);
            if (escolha == 0)
                return parada(14);
            if (escolha == 1)
                p.warning(kAtencao, QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o "
                                                   "empenho N. ") +
                                        texto((*diferente)[QStringLiteral("NEMPG")]) + QStringLiteral("!"));
        }
    }

    // 15. The entity filter. A blank TIPO stops the run (it never keeps an earlier run's filter).
    obs.etapa(15);
    {
        const std::optional<FiltroEmpresa> filtro =
            filtroDaEntidade(c, estado.empresa, estado.codigoUnidade, estado.rzChEmpresa);
        if (!filtro) {
            p.warning(tituloLancamentoInterrompido(), mensagemTipoNaoDefinido());
            return parada(15, CampoExportacao::Empresa);
        }
        if (filtro->empresas.isEmpty()) {
            // No entity carries the unit typed: no query could select anything.
            p.warning(kAtencao, QStringLiteral("Nenhuma Entidade Contábil Relacionada com a Unidade Gestora ") +
                                    estado.unidade + QStringLiteral("!"));
            return parada(15, CampoExportacao::Unidade);
        }
        estado.filtro = *filtro;
    }

    // 16. The host's commitment-number format.
    obs.etapa(16);
    estado.TipoNEMPG = texto(c.scalar(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI")));
    if (estado.TipoNEMPG.isEmpty())
        estado.TipoNEMPG = QStringLiteral("P");

    // 17. Orders paid with several cheques or accounts.
    obs.etapa(17);
    {
        ListaVerificacao lista;
        lista.tipo = TipoLista::Cheques;
        lista.linhas = chequesPorOrdem(c, periodo, estado.filtro);
        if (!lista.linhas.empty()) {
            p.warning(kAtencao,
                      QStringLiteral("Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de "
                                     "pagamento. Faça uma parcela para \rcada cheque e/ou conta individualmente.\r\rA seguir "
                                     "será demostrado um relatório com as Ordens de pagamentos que \restão nessa situação"));
            lista.cabecalho = cabecalhoLista(c);
            a_.listas.imprime(lista);
            if (p.question(kAtencao, QStringLiteral("Deseja interromper a exportação dos Arquivos ?")))
                return parada(17);
        }
    }

    // 18. The routine entries of the period.
    obs.etapa(18);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) AS TOT FROM CONDIA_TCE P WHERE (P.IE IN (1,2,3,4)) AND (P.DATAE >= ? "
                                "AND P.DATAE <= ?)"),
                 {periodo.inicio, periodo.DtFim})
            .intOr() == 0) {
        if (!p.question(kAtencao, QStringLiteral("Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante "
                                                 "efetuar os lançamentos iniciais/mensais antes de gerar os Arquivos!\r\n\r\n"
                                                 "Mesmo assim Deseja Continuar ?")))
            return parada(18);
    }

    // 19. The last routine entry against the end of the reference.
    obs.etapa(19);
    {
        const std::optional<QDate> ultima =
            c.scalar(QStringLiteral("SELECT MAX(DATAE) AS \"DATA\" FROM CONDIA_TCE WHERE IE > 3 AND IE < 32")).toDate();
        if (!ultima || periodo.DtFim.month() > ultima->month()) {
            if (!p.question(kAtencao,
                            QStringLiteral("A data final informada para geração dos arquivos é maior que a ultima data "
                                           "encontrada nos\rlançamentos do Diário [ORVA], esses arquivos só poderão ser "
                                           "gerados no período informado após\refetuar os lançamentos de rotina para o mesmo "
                                           "período!\r\n\r\nMesmo assim Deseja Continuar ?")))
                return parada(19);
        }
    }

    // 20. Entities without the court's code.
    obs.etapa(20);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) AS QTD FROM TABEMPRESA WHERE (TABEMPRESA.CODAUDESP IS NULL) or "
                                "(TABEMPRESA.CODAUDESP = 0)"))
            .intOr() >= 1) {
        p.warning(kAtencao, QStringLiteral("Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir "
                                           "Acesse o Menu \"Relacionamento das Tabelas\" item \"Relacionamento das "
                                           "Entidades Contábeis (ORVA - SAGRES)\""));
        return parada(20);
    }

    // 21. Expense authorisers of the reference month without a unit.
    obs.etapa(21);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_ORDENADOR O INNER JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = "
                                "O.CODIGO_AG WHERE EXTRACT(MONTH FROM O.DTINI) = ? AND (O.UNIDADE IS NULL OR "
                                "TRIM(O.UNIDADE) = '')"),
                 {periodo.referencia})
            .intOr() >= 1) {
        p.warning(kAtencao,
                  QStringLiteral("Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" e "
                                 "\"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu \"Cadastros "
                                 "Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por Unidade "
                                 "Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade Orçamentária)\""));
        return parada(21);
    }

    // 22. Budget units with more than one expense authoriser on a commitment's date.
    obs.etapa(22);
    {
        const db::Rows unidades = c.query(
            QStringLiteral("SELECT DISTINCT D.EMPRESA, D.CODLO FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                           "WHERE P.VADEM > 0 AND D.EXTRA = 'N' AND P.DATAE >= ? AND P.DATAE <= ? ") +
                estado.filtro.para(QStringLiteral("D")) +
                QStringLiteral("AND (SELECT COUNT(*) FROM TCEPI_ORDENADOR O INNER JOIN TCEPI_AGENTEPOLITICO A ON "
                               "A.CODIGO = O.CODIGO_AG WHERE O.UNIDADE = D.CODLO AND O.DTINI <= P.DATAE AND "
                               "O.DTFIM >= P.DATAE) > 1 ORDER BY 1, 2"),
            {periodo.inicio, periodo.DtFim});
        if (!unidades.empty()) {
            QString lista;
            for (const db::Row &u : unidades)
                lista += QLatin1Char('[') + texto(u[QStringLiteral("CODLO")]) + QStringLiteral("] ");
            p.warning(kAtencao, QStringLiteral("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas "
                                               "abaixo:\r\n\r\n") +
                                    lista +
                                    QStringLiteral("\r\n\r\nCorrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade "
                                                   "Orçamentária\"\r\n\r\nOperação será cancelada!"));
            return parada(22);
        }
    }

    // 23. Carried-over commitments dated in the exercise.
    obs.etapa(23);
    {
        ListaVerificacao lista;
        lista.tipo = TipoLista::RestosExercicio;
        lista.linhas = restosDoExercicio(c, estado.ano);
        if (!lista.linhas.empty()) {
            p.warning(kAtencao, QStringLiteral("Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá "
                                               "Necessário Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a "
                                               "Seguir uma Lista com Todos Esses Empenhos Relacionados\rNão é Recomendado "
                                               "Continuar Sem Corrigir Esse Problema!"));
            lista.cabecalho = cabecalhoLista(c);
            a_.listas.imprime(lista);
            if (p.question(kAtencao, QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a "
                                                    "Exportação?")))
                return parada(23);
        }
    }

    // 24. Revenue and expenditure of the period against the journal: warnings only.
    obs.etapa(24);
    {
        const Decimal receitaContas = Arredonda(
            2, c.scalar(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE "
                                       "D.EMPRESA = ? AND R.DTLAN >= ? AND R.DTLAN <= ? AND D.EXTRA = 'N'"),
                        {estado.empresa, periodo.inicio, periodo.DtFim})
                   .decimalOr());
        const Decimal receitaDiario = Arredonda(
            2, c.scalar(QStringLiteral("SELECT SUM(CREDI - DEBIT) FROM CONDIA_TCE WHERE (BALCO LIKE '6212%' OR BALCO LIKE "
                                       "'6213%') AND IE NOT IN (32, 33, 34) AND UG = ? AND DATAE >= ? AND DATAE <= ?"),
                        {estado.empresa, periodo.inicio, periodo.DtFim})
                   .decimalOr());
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
            2, c.scalar(QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE "
                                       "D.EMPRESA = ? AND P.DATAE >= ? AND P.DATAE <= ? AND D.EXTRA = 'N' AND "
                                       "P.VADEM <> 0"),
                        {estado.empresa, periodo.inicio, periodo.DtFim})
                   .decimalOr());
        const Decimal despesaDiario = Arredonda(
            2, c.scalar(QStringLiteral("SELECT SUM(DEBIT - CREDI) FROM CONDIA_TCE WHERE BALCO LIKE '52292%' AND IE NOT IN "
                                       "(32, 33, 34) AND UG = ? AND DATAE >= ? AND DATAE <= ?"),
                        {estado.empresa, periodo.inicio, periodo.DtFim})
                   .decimalOr());
        if (despesaContas != despesaDiario)
            p.warning(kAtencao,
                      QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no "
                                     "diário Razão. \rEfetue novamente no diário razão os lançamentos de rotina do "
                                     "periodo!\r\r-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\r"
                                     "MÓDULO CONTAS           = ") +
                          formataTotal(despesaContas) + QStringLiteral("\rMÓDULO DIÁRIO-PCASP = ") +
                          formataTotal(despesaDiario) +
                          QStringLiteral("\r-----------------------------------------------------------------"));
    }

    // 25. The monthly trial balance of every entity of the unit that has journal entries.
    obs.etapa(25);
    {
        QStringList semBalancete;
        const QString mes = QStringLiteral("%1").arg(periodo.referencia, 2, 10, QLatin1Char('0'));
        for (const db::Row &r : c.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? ORDER BY 1"),
                                        {estado.codigoUnidade})) {
            const std::int64_t ug = r[0].intOr();
            const bool semMes = c.scalar(QStringLiteral("SELECT COUNT(*) AS TOT FROm CONPLA_TCE_MES WHERE "
                                                        "CONPLA_TCE_MES.MES = ? AND CONPLA_TCE_MES.UG = ?"),
                                         {mes, ug})
                                    .intOr() == 0;
            if (semMes &&
                c.scalar(QStringLiteral("SELECT COUNT(*) AS TOT FROm CONDIA_TCE WHERE IE > 3 AND UG = ?"), {ug}).intOr() > 0)
                semBalancete << QString::number(ug);
        }
        if (!semBalancete.isEmpty()) {
            p.error(kAtencao, QStringLiteral("Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(") +
                                  semBalancete.join(QStringLiteral(", ")) + QStringLiteral(")\r\rRecalcule os Balancetes no "
                                                                                           "Diário antes de Gerar o "
                                                                                           "Arquivos para o SAGRES"));
            return parada(25);
        }
    }

    // 26. Bank accounts that the court would take for one.
    obs.etapa(26);
    {
        ListaVerificacao lista;
        lista.tipo = TipoLista::ContasDuplicadas;
        lista.linhas = contasDuplicadas(c, estado.filtro);
        if (!lista.linhas.empty()) {
            p.warning(kAtencao,
                      QStringLiteral("Foram encontrado contas bancárias em duplicidade, é de estrema importância eliminar "
                                     "essa duplicidade, \rpara tanto será necessário alterar uma ou mais contas para que "
                                     "assim possam ficar diferentes.\r\rA seguir será demostrado um relatório com as contas "
                                     "bancárias que \restão nessa situação"));
            lista.cabecalho = cabecalhoLista(c);
            a_.listas.imprime(lista);
            if (p.question(kAtencao, QStringLiteral("Deseja interromper a exportação dos Arquivos ?")))
                return parada(26);
        }
    }

    ResultadoExportacao segue;
    segue.etapa = 0;
    return segue;
}

void Exportacao::escreve(EstadoExecucao &estado, ResultadoExportacao &resultado)
{
    db::Connection &c = a_.conexao;
    Prompter &p = a_.prompter;
    ObservadorExportacao &obs = a_.observador;

    // 27. January: every register item counts as inserted on 1 January, so the register files
    // list them all. One transaction: all tables or none.
    if (estado.janeiro()) {
        obs.etapa(27);
        const QDate inicioAno(estado.ano, 1, 1);
        db::Transaction tx(c);
        for (const char *tabela : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_ORVA"})
            tx.execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = ?").arg(QLatin1String(tabela)), {inicioAno});
        tx.commit();
    }

    // 28. A new log and status list.
    obs.etapa(28);
    a_.log.iniciar();
    obs.inicioEscrita();
    a_.status.limpar(estado.pasta);

    // 29 and 30.
    obs.etapa(29);
    c.execute(QStringLiteral("UPDATE DESCON SET CLASSPI = '1' WHERE CLASSPI IS NULL"));
    estado.zeros = QStringLiteral("000000");
    obs.etapa(30);
    const int maximo = maximoProgressoGeral(estado.referencia());
    a_.progresso.setOverall(0, maximo);
    a_.progresso.setStep(0, 0);
    a_.progresso.setLabel(QString());

    // 31. The file names.
    obs.etapa(31);
    estado.PREFIXO = prefixoDosArquivos(estado.unidade, estado.referencia(), estado.ANO);
    resultado.estado = estado;

    // 32. A "Cancelar" pressed while the run prepared.
    obs.etapa(32);
    obs.processaEventos();
    if (a_.progresso.cancelRequested()) {
        p.warning(kAtencao, QStringLiteral("Operação Cancelada!!"));
        resultado.fim = FimExportacao::Cancelada;
        return;
    }

    // 33. The files, in order; writers read the run state and never change it.
    obs.etapa(33);
    EstadoExportacao execucao(c, a_.progresso, a_.log, a_.status);
    execucao.tabelas = &*tabelas_;
    preencheDaExecucao(execucao, estado);
    execucao.totalArquivos = maximo;
    const EstadoExecucao &leitura = estado;
    try {
        for (const int numero : sequenciaDeArquivos(estado.referencia())) {
            if (const FabricaEscritor *fabrica = escritorRegistrado(numero)) {
                const std::unique_ptr<Escritor> escritor = (*fabrica)(leitura);
                escreveArquivo(execucao, *escritor);
                continue;
            }
            // No writer for this file yet: nothing is written and the run says so.
            if (const FileLayout *layout = layoutByNumber(numero))
                a_.progresso.setLabel(layout->title);
            resultado.semEscritor << numero;
            obs.arquivoSemEscritor(numero);
            a_.progresso.setOverall(++execucao.arquivosGerados, maximo);
            obs.processaEventos();
            if (a_.progresso.cancelRequested())
                throw Cancelled{};
        }
    } catch (const Cancelled &) {
        p.error(QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"));
        resultado.fim = FimExportacao::Cancelada;
        return;
    }

    finaliza(estado, a_.log.errosEncontrados(), execucao.ARQUIVOEXPORTAR, resultado);
}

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
        const long travadas = a_.conexao.execute(
            QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = ? AND (TRAVADIARIO IS NULL OR "
                           "TRAVADIARIO <= ?)"),
            {estado.periodo.DtFim, estado.empresa, estado.periodo.DtFim});
        if (travadas > 0) {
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
        a_.observador.etapa(35);
        p.information(QStringLiteral("Instruções"),
                      QStringLiteral("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a "
                                     "Seguir!"));
        a_.observador.mostraFiguraContaCaixa();
    }
    a_.observador.etapa(36);
}

} // namespace tcepe::sagres
