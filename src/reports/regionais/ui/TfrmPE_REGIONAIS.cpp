#include "TfrmPE_REGIONAIS.h"

#include "reports/engine/Parametros.h"
#include "reports/engine/Formato.h"
#include "reports/engine/Planilha.h"
#include "reports/engine/Preview.h"
#include "reports/engine/Registry.h"

#include "core/Session.h"
#include "core/db/DatabaseError.h"
#include "core/ui/BotoesDialogo.h"
#include "core/ui/CampoData.h"
#include "core/ui/CursorEspera.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/NavegacaoCampos.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

namespace {

// Reads the session's year from its trimmed text; `QString::toInt` gives 0 when the text is not a
// number.
int exercicio(Tdm &dm)
{
    return dm.exercicio().trimmed().toInt();
}

// One entry of the menu: the two texts shown in its columns, a window name and whether the entry
// needs a reference month.
struct LinhaMenu {
    const char *anexo;
    const char *demonstrativo;
    const char *janela;
    bool mes;
};
const LinhaMenu kLinhas[] = {
    {"TABELA I", "Informações Gerais", "TTabela_I", true},
    {"TABELA II", "Relatório de Empenhos", "TTabela_II", true},
    {"TABELA III", "Processo Licitatório", "TTabela_III", true},
    {"ANEXO ", "Empenhos/Liquidações/Pagamentos", "TFRMANEXO_EXTRA", true},
    {"ANUAIS", "Empenhos/Liquidações/Pagamentos", "TFRMANEXO_ANUAIS", false},
    {"ANUAIS II", "Relação da Receita", "TFRMANEXO_ANUAIS_II", false},
    {"ANUAIS III", "Relação da Despesa", "TFRMANEXO_ANUAIS_III", false},
};

// Accessible names of the four flag columns, in the same order as the grid's first four headers.
const char *kColunasFlags[] = {"INSS", "RPPS", "IRRF", "ISSQN"};

} // namespace

// ---------------------------------------------------------------- Tables I, II, the monthly list

TfrmTabelaRegional::TfrmTabelaRegional(Tdm &dm, QString relatorio, int mes, MostraRegional mostra, QWidget *parent)
    : QDialog(parent), dm_(dm), relatorio_(std::move(relatorio)), mes_(mes), mostra_(std::move(mostra))
{
    // `relatorio_` picks the object name and the help text. Any name other than "tabela-i" or
    // "tabela-ii" gets the monthly list layout with its three radio buttons.
    setWindowTitle(QStringLiteral("TCE-PE"));
    auto *layout = new QVBoxLayout(this);
    QString texto;
    if (relatorio_ == QLatin1String("tabela-i")) {
        setObjectName(QStringLiteral("Tabela_I"));
        texto = QStringLiteral("TABELA 1 - INFORMAÇÕES GERAIS\n\nA relação inclui também as empresas que participaram de "
                               "processos licitatórios sem nada vencer; \"não há\" indica que não houve processo licitatório.");
    } else if (relatorio_ == QLatin1String("tabela-ii")) {
        setObjectName(QStringLiteral("Tabela_II"));
        // The '\r' marks where each item wraps and is replaced by '\n', so "ainda\r    não"
        // becomes a second line indented by four blanks.
        texto = QStringLiteral("TABELA 2 - RELATÓRIO DE EMPENHOS\n\n") +
                QStringLiteral("1. Valor Total Empenhado é o somatório de todos os empenhos que ainda\r    não foram liquidados;\n"
                               "2. Valor Total Liquidado é o somatório de todos os empenhos que ainda\r    não foram pagos, mas já foram liquidados;\n"
                               "2. Valor Total Pago é o somatório de todos os empenhos que já foram \r    pagos.")
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    } else {
        setObjectName(QStringLiteral("FRMANEXO_EXTRA"));
        texto = QStringLiteral("RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS");
        // Only this branch creates the `tipos` buttons, which is why `BitBtn1Click` tests each one
        // for null before reading it.
        auto *grupo = new QGroupBox(QStringLiteral("Escolha o Tipo dos Empenhos"));
        auto *lg = new QVBoxLayout(grupo);
        const char *nomes[] = {"Orçamentários", "Extra-Orçamentários", "Restos a Pagar"};
        // The button index matches the values of `TipoEmpenhos`: 0 Orçamentários, 1 Extra, 2
        // Restos.
        for (int i = 0; i < 3; ++i) {
            tipos[i] = new QRadioButton(QString::fromUtf8(nomes[i]));
            lg->addWidget(tipos[i]);
        }
        tipos[0]->setChecked(true);
        layout->addWidget(grupo);
    }
    auto *explica = new QLabel(texto);
    explica->setWordWrap(true);
    // The label is inserted at position 0, so it sits above the group box that was added before
    // it.
    layout->insertWidget(0, explica);
    const tcepe::ui::BotoesDialogo botoes =
        tcepe::ui::botoesAcaoFechar(this, layout, QStringLiteral("&Imprimir"), QStringLiteral("BitBtn1"), QStringLiteral("BitFechar"), true);
    BitBtn1 = botoes.acao;
    BitFechar = botoes.fechar;
    tcepe::ui::conectaGuardado(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Looks up the registered report by `relatorio_` and returns quietly if it is not found. It sends
// the month and, for the monthly list, the index of the checked button as "--variante". It then
// builds the report and hands the page model to `mostra_`.
void TfrmTabelaRegional::BitBtn1Click()
{
    const RegisteredReport *r = findReport(relatorio_);
    if (!r)
        return;
    PedidoDaSessao pedido(dm_);
    pedido.options.insert(QStringLiteral("--month"), QString::number(mes_));
    for (int i = 0; i < 3; ++i)
        if (tipos[i] && tipos[i]->isChecked())
            pedido.options.insert(QStringLiteral("--variante"), QString::number(i));
    std::optional<Report> relatorio;
    // Both buttons stay disabled while the report is built and are enabled again on the failure
    // path and on the success path, so a second click cannot start a second build.
    BitBtn1->setEnabled(false);
    BitFechar->setEnabled(false);
    try {
        // The wait cursor lives only inside the try block, so it is restored before the error
        // message or the preview appears.
        tcepe::ui::CursorEspera espera;
        relatorio = r->build(pedido);
    } catch (const std::exception &e) {
        BitBtn1->setEnabled(true);
        BitFechar->setEnabled(true);
        // The error is shown with the report's description in front, as "description: message".
        dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("%1: %2").arg(r->description, QString::fromUtf8(e.what())));
        return;
    }
    BitBtn1->setEnabled(true);
    BitFechar->setEnabled(true);
    // A build that yields no report ends here without a preview.
    if (!relatorio)
        return;
    mostra_(buildPageModel(*relatorio), this);
    if (relatorio_ == QLatin1String("anexo-extra"))
        accept(); // the monthly list closes after printing
}

// ---------------------------------------------------------------- ANUAIS I, II, III

TfrmAnuais::TfrmAnuais(Tdm &dm, Qual qual, std::function<std::optional<QString>(QWidget *)> salva, QWidget *parent)
    : QDialog(parent), dm_(dm), qual_(qual), salva_(std::move(salva))
{
    // `qual` picks the object name and the title. The report name chosen in `btnGerarClick`
    // follows the same three cases.
    setWindowTitle(QStringLiteral("TCE-PE"));
    setObjectName(qual == Qual::I ? QStringLiteral("FRMANEXO_ANUAIS")
                  : qual == Qual::II ? QStringLiteral("FRMANEXO_ANUAIS_II")
                                     : QStringLiteral("FRMANEXO_ANUAIS_III"));
    const QString titulo = qual == Qual::I ? QStringLiteral("Escolha o Tipo dos Empenhos")
                           : qual == Qual::II ? QStringLiteral("Relação da Receita")
                                              : QStringLiteral("Relação da Despesa");
    auto *layout = new QVBoxLayout(this);
    auto *lblTitulo = new QLabel(titulo);
    QFont f = lblTitulo->font();
    f.setBold(true);
    lblTitulo->setFont(f);
    layout->addWidget(lblTitulo);

    // Both dates default to the whole session year; for a year of 2023 they read 01/01/2023 and
    // 31/12/2023.
    const int ano = exercicio(dm_);
    evDataIni = tcepe::ui::campoData(QStringLiteral("evDataIni"), QStringLiteral("Data inicial"));
    evDataFim = tcepe::ui::campoData(QStringLiteral("evDataFim"), QStringLiteral("Data final"));
    evDataIni->setText(QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    evDataFim->setText(QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    auto *datas = new QHBoxLayout;
    auto *de = new QLabel(QStringLiteral("Período:"));
    de->setBuddy(evDataIni);
    auto *ate = new QLabel(QStringLiteral("até"));
    ate->setBuddy(evDataFim);
    datas->addWidget(de);
    datas->addWidget(evDataIni);
    datas->addWidget(ate);
    datas->addWidget(evDataFim);
    datas->addStretch(1);
    layout->addLayout(datas);

    if (qual == Qual::I) {
        auto *grupo = new QGroupBox(QStringLiteral("Tipo dos Empenhos"));
        auto *lg = new QHBoxLayout(grupo);
        const char *nomes[] = {"Orçamentários", "Extra-Orçamentários", "Restos a Pagar", "Todos"};
        for (int i = 0; i < 4; ++i) {
            tipos[i] = new QRadioButton(QString::fromUtf8(nomes[i]));
            lg->addWidget(tipos[i]);
        }
        tipos[3]->setChecked(true);
        layout->addWidget(grupo);
        edCategoria = new QLineEdit;
        edCategoria->setObjectName(QStringLiteral("edCategoria"));
        edCategoria->setPlaceholderText(QStringLiteral("9.9.99.99.99"));
        auto *lc = new QHBoxLayout;
        auto *cat = new QLabel(QStringLiteral("Categoria:"));
        cat->setBuddy(edCategoria);
        lc->addWidget(cat);
        lc->addWidget(edCategoria);
        lc->addStretch(1);
        layout->addLayout(lc);
        auto *ajuda = new QLabel(QStringLiteral("Ajuda: a planilha abrange todo o exercício; escolha o caminho do arquivo e "
                                                "crie a planilha com o botão \"Gerar Planilha\"."));
        ajuda->setWordWrap(true);
        layout->addWidget(ajuda);
    }
    // Only ANUAIS III shows the retention flags. The grid is read-only, and a click on a flag cell
    // goes to `flagClick`, which stores the change in the database right away.
    if (qual == Qual::III) {
        auto *grupo = new QGroupBox(
            QStringLiteral("Selecione as Fichas correspondentes a retenções de INSS, IRRF, ISSQN e RPPS "));
        auto *lg = new QVBoxLayout(grupo);
        grdFlags = new QTableWidget(0, 6);
        grdFlags->setObjectName(QStringLiteral("grdFlags"));
        grdFlags->setAccessibleName(QStringLiteral("Fichas de retenção"));
        grdFlags->setHorizontalHeaderLabels({QStringLiteral("INSS"), QStringLiteral("RPPS"), QStringLiteral("IRRF"),
                                             QStringLiteral("ISSQN"), QStringLiteral("FICHA"), QStringLiteral("Descrição da Ficha")});
        grdFlags->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdFlags->horizontalHeader()->setStretchLastSection(true);
        lg->addWidget(grdFlags);
        lblFlags = new QLabel;
        lblFlags->setObjectName(QStringLiteral("lblFlags"));
        lblFlags->setWordWrap(true);
        lg->addWidget(lblFlags);
        layout->addWidget(grupo, 1);
        connect(grdFlags, &QTableWidget::cellClicked, this,
                [this](int l, int c) { tcepe::ui::guardado(this, [this, l, c] { flagClick(l, c); }); });
        // The flags are loaded from the database once, during construction, through the guard
        // helper.
        tcepe::ui::guardado(this, [this] { carregaFlags(); });
    }

    auto *gArquivo = new QGroupBox(QStringLiteral(" Salvar o Arquivo em: "));
    auto *la = new QHBoxLayout(gArquivo);
    edArquivo = new QLineEdit;
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    edArquivo->setAccessibleName(QStringLiteral("Arquivo da planilha"));
    btnArquivo = new QPushButton(QStringLiteral("..."));
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setAccessibleName(QStringLiteral("Escolher arquivo"));
    la->addWidget(edArquivo, 1);
    la->addWidget(btnArquivo);
    layout->addWidget(gArquivo);
    // The saved path is read only for ANUAIS I; `btnGerarClick` writes it back under the same
    // section and key.
    if (qual == Qual::I)
        edArquivo->setText(dm_.configuracao().tcepeParam().read(QStringLiteral("VUZUD_2014"), QStringLiteral("CAMINHO_ANUAIS")));

    const tcepe::ui::BotoesDialogo botoes = tcepe::ui::botoesAcaoFechar(this, layout, QStringLiteral("Gerar Planilha"),
                                                                       QStringLiteral("btnGerar"), QStringLiteral("btnFechar"), true);
    btnGerar = botoes.acao;
    btnFechar = botoes.fechar;

    // Enter or Down in a date moves to the next control, Up to the previous one; ANUAIS II and III
    // check the two dates on leaving the end date.
    auto *navegacao = new tcepe::ui::NavegacaoCampos({evDataIni, evDataFim, edArquivo}, this);
    if (qual != Qual::I)
        navegacao->setVerificacao(evDataFim, [this] {
            const auto inicio = dataDigitada(evDataIni->text()), fim = dataDigitada(evDataFim->text());
            // An unreadable date passes this check; `btnGerarClick` reports it later.
            if (inicio && fim && *inicio > *fim) {
                dm_.prompter().information(QStringLiteral("Atenção"),
                                           QStringLiteral("A Data Inicial não deve ser posterior a Data Final"));
                evDataIni->setFocus();
                return false;
            }
            return true;
        });
    // `salva_` may be empty, and a cancelled prompt returns nothing, so the field keeps its text
    // in both cases.
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        if (salva_)
            if (const auto c = salva_(this))
                edArquivo->setText(*c);
    });
    tcepe::ui::conectaGuardado(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

// Replaces `flags_` with what the database holds and redraws every row. The row count is set
// first, so that `mostraLinha` writes into rows that exist.
void TfrmAnuais::carregaFlags()
{
    flags_ = carregaFlagsRetencao(dm_.Conexao());
    grdFlags->setRowCount(int(flags_.size()));
    for (int i = 0; i < int(flags_.size()); ++i)
        mostraLinha(i);
}

// Redraws one grid row from `flags_`. The check cells are enabled and selectable but not
// user-checkable, so a click never changes the check mark by itself: `flagClick` stores the change
// and then calls this method again.
void TfrmAnuais::mostraLinha(int linha)
{
    const FlagsFicha &f = flags_[size_t(linha)];
    // Columns INSS, RPPS, IRRF, ISSQN hold the flags in FlagRetencao's order.
    for (int c = 0; c < 4; ++c) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(f.marcadas[size_t(c)] ? Qt::Checked : Qt::Unchecked);
        // The accessible text gives the column and the state, for example "INSS S" or "IRRF N".
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("%1 %2").arg(QString::fromLatin1(kColunasFlags[c]), f.marcadas[size_t(c)] ? QStringLiteral("S") : QStringLiteral("N")));
        grdFlags->setItem(linha, c, item);
    }
    grdFlags->setItem(linha, 4, new QTableWidgetItem(QString::number(f.ficha)));
    grdFlags->setItem(linha, 5, new QTableWidgetItem(f.descricao));
}

// Ignores clicks outside the four flag columns (0 to 3) and rows outside `flags_`. The clicked
// flag is toggled on a copy, and the row as read and the row as edited are written as a one-row
// change.
void TfrmAnuais::flagClick(int linha, int coluna)
{
    if (!grdFlags || linha < 0 || linha >= int(flags_.size()) || coluna < 0 || coluna > 3)
        return;
    const FlagsFicha lida = flags_[size_t(linha)];
    FlagsFicha editada = lida;
    alternaFlag(editada, FlagRetencao(coluna));
    try {
        const auto mudancas = gravaFlagsRetencao(dm_.Conexao(), {lida}, {editada});
        // After a successful write, `lidas` is set to the new state, so the next toggle of this
        // row is compared against what was just stored.
        for (size_t i = 0; i < 4; ++i)
            editada.lidas[i] = editada.marcadas[i] ? QStringLiteral("S") : QStringLiteral("N");
        flags_[size_t(linha)] = editada;
        // The label names the changes written, or is cleared when the write reported none.
        lblFlags->setText(mudancas.empty() ? QString() : QStringLiteral("Gravado: ") + descreveMudancas(mudancas));
    } catch (const std::exception &e) {
        // The change is dropped; the grid is read again to show what the database holds.
        dm_.prompter().error(QStringLiteral("Atenção"), QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r%1\r\rOperação Cancelada !!!")
                                                            .arg(QString::fromUtf8(e.what())));
        // `carregaFlags` redraws the grid, and the early return skips the single-row redraw.
        carregaFlags();
        return;
    }
    mostraLinha(linha);
}

// Checks run in a fixed order: path, start date, end date, date order. Each failure shows a
// message, focuses the field when it is a date, and stops.
void TfrmAnuais::btnGerarClick()
{
    Prompter &prompter = dm_.prompter();
    const QString arquivo = edArquivo->text().trimmed();
    // A path with no file name is refused, for example one that ends in a separator such as
    // "C:/dados/".
    if (arquivo.isEmpty() || QFileInfo(arquivo).fileName().isEmpty()) {
        prompter.warning(QStringLiteral("Atenção"), QStringLiteral("Caminho do Arquivo não Informado ou Inválido."));
        return;
    }
    const auto inicio = dataDigitada(evDataIni->text());
    if (!inicio) {
        prompter.error(QStringLiteral("Atenção"), QStringLiteral("Data Inicial Inválida!"));
        evDataIni->setFocus();
        return;
    }
    const auto fim = dataDigitada(evDataFim->text());
    if (!fim) {
        prompter.error(QStringLiteral("Atenção"), QStringLiteral("Data Final Inválida!"));
        evDataFim->setFocus();
        return;
    }
    if (*inicio > *fim) {
        prompter.information(QStringLiteral("Atenção"), QStringLiteral("A Data Inicial não deve ser posterior a Data Final"));
        evDataIni->setFocus();
        return;
    }
    const QString nome = qual_ == Qual::I ? QStringLiteral("anuais-i") : qual_ == Qual::II ? QStringLiteral("anuais-ii")
                                                                                             : QStringLiteral("anuais-iii");
    const RegisteredReport *r = findReport(nome);
    if (!r)
        return;
    PedidoDaSessao pedido(dm_);
    // Both dates are sent in the "dd/MM/yyyy" format, whatever spacing the user typed, as long as
    // `dataDigitada` read them.
    pedido.options.insert(QStringLiteral("--from"), inicio->toString(QStringLiteral("dd/MM/yyyy")));
    pedido.options.insert(QStringLiteral("--to"), fim->toString(QStringLiteral("dd/MM/yyyy")));
    if (qual_ == Qual::I) {
        for (int i = 0; i < 4; ++i)
            if (tipos[i]->isChecked())
                pedido.options.insert(QStringLiteral("--variante"), QString::number(i));
        // The category is sent only when it is not blank, and it is sent as typed, without
        // trimming.
        if (!edCategoria->text().trimmed().isEmpty())
            pedido.options.insert(QStringLiteral("--categoria"), edCategoria->text());
        // The path is stored before the spreadsheet is built, so it is remembered even if building
        // or saving fails.
        dm_.configuracao().tcepeParam().write(QStringLiteral("VUZUD_2014"), QStringLiteral("CAMINHO_ANUAIS"), edArquivo->text());
    }
    btnGerar->setEnabled(false);
    try {
        tcepe::ui::CursorEspera espera;
        // `salvaPlanilha` runs only when `buildTables` yields tables.
        const auto tabelas = buildTables(*r, pedido);
        if (tabelas)
            salvaPlanilha(*tabelas, arquivo);
    } catch (const std::exception &e) {
        btnGerar->setEnabled(true);
        // The error message starts with the file path, as "path: message", and the dialog stays
        // open.
        prompter.error(QStringLiteral("TCE-PE"), QStringLiteral("%1: %2").arg(arquivo, QString::fromUtf8(e.what())));
        return;
    }
    btnGerar->setEnabled(true);
    prompter.information(QStringLiteral("TCE-PE"), QStringLiteral("Arquivo Criado com Sucesso:\r\r") + arquivo);
    accept();
}

// ---------------------------------------------------------------- Table III

namespace {

// "1.234,56", "1234,56" or "1234.56"; blank is zero; anything else none.
std::optional<Decimal> valorDigitado(QString texto)
{
    // Trailing and leading blanks are dropped first, so a cell holding only blanks counts as zero.
    texto = texto.trimmed();
    if (texto.isEmpty())
        return Decimal{};
    // When the text has a comma, dots are taken as thousands separators and removed, so "1.234,56"
    // becomes "1234,56". Without a comma the dot stays the decimal point, as in "1234.56".
    if (texto.contains(QLatin1Char(',')))
        texto.remove(QLatin1Char('.'));
    const auto d = Decimal::parse(texto);
    // A value that parses is rounded to two places; one that does not gives no value, and
    // `processos` treats that as invalid.
    return d ? std::optional<Decimal>(d->rounded(2)) : std::nullopt;
}

} // namespace

// Edits the Table III processes. They are stored in the file `kArquivoProcessos` under the system
// path "D", saved by OK and printed from the grid's current contents.
TTabela_III::TTabela_III(Tdm &dm, int mes, MostraRegional mostra, QWidget *parent)
    : QDialog(parent), dm_(dm), mes_(mes), mostra_(std::move(mostra))
{
    setObjectName(QStringLiteral("Tabela_III"));
    setWindowTitle(QStringLiteral("TCE-PE"));
    arquivo_ = dm_.configuracao().CaminhoSistema(QStringLiteral("D")) + kArquivoProcessos;
    // F2 opens this multi-line editor; cancel returns nothing and the cell is left as it was.
    editaTexto = [this](const QString &atual) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getMultiLineText(this, QStringLiteral("TCE-PE"), QStringLiteral("Empresas:"), atual, &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Contribuições Previdenciária - Parte Patronal"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    grade = new QTableWidget(0, 6);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setAccessibleName(QStringLiteral("Processos licitatórios"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Nº do Processo"), QStringLiteral("Modalidade da Lic."),
                                      QStringLiteral("Empresas Participantes (F2)"), QStringLiteral("Empresa(s) Vencedora (s) (F2)"),
                                      QStringLiteral("Valor Contrato Inicial"), QStringLiteral("Valor de Termos Aditivos")});
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->installEventFilter(this);
    layout->addWidget(grade, 1);
    auto *dicas = new QLabel(QStringLiteral("Setas de Direção = Navegação    Ctrl + Del = Delete    F2 = Inserir empresas"));
    layout->addWidget(dicas);
    btnOk = new QPushButton(QStringLiteral("&OK"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    tcepe::ui::conectaGuardado(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    tcepe::ui::conectaGuardado(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Every cell edit runs `garanteLinhaVazia` again, so typing in the blank last row adds a new
    // blank row below it.
    connect(grade, &QTableWidget::cellChanged, this, [this] { garanteLinhaVazia(); });

    const std::vector<ProcessoLicitatorio> lidos = carregaProcessos(arquivo_);
    // Signals are blocked while the file's rows are loaded, so `cellChanged` does not run once per
    // cell. A single call after the unblock adds the trailing blank row.
    QSignalBlocker bloqueio(grade);
    grade->setRowCount(int(lidos.size()));
    for (int i = 0; i < int(lidos.size()); ++i) {
        const ProcessoLicitatorio &p = lidos[size_t(i)];
        const QString textos[] = {p.processo, p.modalidade, p.participantes, p.vencedora, formataValor(p.inicial),
                                  formataValor(p.aditivos)};
        for (int c = 0; c < 6; ++c)
            grade->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    bloqueio.unblock();
    garanteLinhaVazia();
}

// Keeps the grid ending in one blank row. An empty grid counts as not ending in one, so it gets
// row 0. Only one row is added, and blank rows higher up are left in place.
void TTabela_III::garanteLinhaVazia()
{
    const int n = grade->rowCount();
    // A row counts as blank when each of its six cells is missing or holds only blanks.
    bool ultimaVazia = n > 0;
    for (int c = 0; n > 0 && c < 6; ++c)
        if (grade->item(n - 1, c) && !grade->item(n - 1, c)->text().trimmed().isEmpty())
            ultimaVazia = false;
    if (!ultimaVazia) {
        // The insertion runs with signals blocked, so the new row does not send `cellChanged` back
        // into this method.
        QSignalBlocker bloqueio(grade);
        grade->insertRow(n);
    }
}

// Handles Ctrl+Del (remove the current row) and F2 in the two company columns (2 and 3). All other
// keys pass to the base class.
bool TTabela_III::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grade && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const int linha = grade->currentRow(), coluna = grade->currentColumn();
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier) && linha >= 0) {
            grade->removeRow(linha);
            // Removing the last row can leave the grid with no trailing blank row, so one is added
            // back.
            garanteLinhaVazia();
            return true;
        }
        if (tecla->key() == Qt::Key_F2 && (coluna == 2 || coluna == 3) && linha >= 0) {
            const QString atual = grade->item(linha, coluna) ? grade->item(linha, coluna)->text() : QString();
            if (const auto novo = editaTexto(atual))
                grade->setItem(linha, coluna, new QTableWidgetItem(*novo));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Collects the grid into processes and skips rows that are blank in all six columns, such as the
// trailing row. At the first unreadable value it warns, sets `*valido` to false and returns an
// empty list, so nothing is saved or printed.
std::vector<ProcessoLicitatorio> TTabela_III::processos(bool *valido) const
{
    *valido = true;
    std::vector<ProcessoLicitatorio> r;
    for (int i = 0; i < grade->rowCount(); ++i) {
        const auto texto = [&](int c) { return grade->item(i, c) ? grade->item(i, c)->text() : QString(); };
        bool vazia = true;
        for (int c = 0; c < 6; ++c)
            vazia = vazia && texto(c).trimmed().isEmpty();
        if (vazia)
            continue;
        const auto inicial = valorDigitado(texto(4)), aditivos = valorDigitado(texto(5));
        if (!inicial || !aditivos) {
            dm_.prompter().warning(QStringLiteral("Atenção"), QStringLiteral("Valor inválido no processo \"%1\": \"%2\".")
                                                                  .arg(texto(0), !inicial ? texto(4) : texto(5)));
            *valido = false;
            return {};
        }
        r.push_back({texto(0), texto(1), texto(2), texto(3), *inicial, *aditivos});
    }
    return r;
}

void TTabela_III::btnOkClick()
{
    bool valido = false;
    const auto lista = processos(&valido);
    if (!valido)
        return;
    try {
        // Only `DataPacketError` is caught here; its message is shown and the "Dados Salvos !"
        // message is skipped.
        gravaProcessos(arquivo_, lista);
    } catch (const DataPacketError &e) {
        dm_.prompter().error(QStringLiteral("TCE-PE"), e.mensagem);
        return;
    }
    dm_.prompter().information(QStringLiteral("TCE-PE"), QStringLiteral("Dados Salvos !"));
}

void TTabela_III::btnImprimirClick()
{
    bool valido = false;
    auto lista = processos(&valido);
    if (!valido)
        return;
    // Sorts by the process text, not by number, so "10/2023" comes before "9/2023". The sort is
    // stable, so rows with the same text keep their grid order.
    std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) { return a.processo < b.processo; });
    const DadosCliente cliente = dadosDoCliente(dm_.cliente());
    // The period on the heading uses the menu's month and the session year, for example "03/2023".
    const ParametrosRegional p{mes_, exercicio(dm_)};
    mostra_(buildPageModel(relatorioTabelaIII(
                lista, molduraRegional(cliente, QStringLiteral("TABELA 3 - PROCESSO LICITATÓRIO"), QStringLiteral("TABELA III"), p.periodo()))),
            this);
}

// ---------------------------------------------------------------- the menu

TfrmPE_REGIONAIS::TfrmPE_REGIONAIS(Tdm &dm, QWidget *parent)
    : QWidget(parent), dm_(dm), abre_([](QDialog &d) { d.exec(); }),
      mostra_([](PageModel m, QWidget *pai) { showPreview(std::move(m), pai); }),
      salva_([](QWidget *pai) -> std::optional<QString> {
          // A cancelled dialog returns nothing. A chosen name gets ".xlsx" appended unless it
          // already ends in it in any case, so "anuais" becomes "anuais.xlsx" and "A.XLSX" is
          // kept.
          const QString c = QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar Planilha"), QString(),
                                                         QStringLiteral("Planilha Excel (*.xlsx)"));
          if (c.isEmpty())
              return std::nullopt;
          return c.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? c : c + QStringLiteral(".xlsx");
      })
{
    setObjectName(QStringLiteral("frmPE_REGIONAIS"));
    setWindowTitle(QStringLiteral("Relatórios Regionais"));
    cbMesRef = new tcepe::ui::ComboMes({true, false, QString()});
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->setAccessibleName(QStringLiteral("Mês de referência"));
    auto *gMes = new QGroupBox(QStringLiteral(" Mês de Referência "));
    (new QHBoxLayout(gMes))->addWidget(cbMesRef);
    ListView3 = new QTreeWidget;
    ListView3->setObjectName(QStringLiteral("ListView3"));
    ListView3->setAccessibleName(QStringLiteral("Relatórios regionais"));
    ListView3->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    ListView3->setRootIsDecorated(false);
    // Rows are added in the order of `kLinhas`, so a row's index is the index that
    // `ListView3Click` switches on.
    for (const LinhaMenu &l : kLinhas)
        ListView3->addTopLevelItem(
            new QTreeWidgetItem(QStringList{QString::fromUtf8(l.anexo), QString::fromUtf8(l.demonstrativo)}));
    ListView3->header()->resizeSection(0, 160);
    auto *topo = new QHBoxLayout;
    topo->addWidget(gMes);
    topo->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(ListView3, 1);
    connect(ListView3, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The clicked item is turned into its row index before the guarded call runs.
        const int linha = ListView3->indexOfTopLevelItem(item);
        tcepe::ui::guardado(this, [this, linha] { ListView3Click(linha); });
    });
}

// Rows that need a month are refused while the combo reads 0, meaning no month is chosen. ANUAIS
// rows open without a month.
void TfrmPE_REGIONAIS::ListView3Click(int linha)
{
    if (linha < 0 || linha >= int(std::size(kLinhas)))
        return;
    const LinhaMenu &l = kLinhas[linha];
    const int mes = cbMesRef->mes();
    if (l.mes && mes == 0) {
        dm_.prompter().information(QStringLiteral("Atenção"), kMsgEscolhaMesRegional);
        return;
    }
    // The dialog is owned by the `unique_ptr` and deleted when this method returns. With the
    // default `abre_`, which runs `exec`, that happens only after the dialog is closed.
    std::unique_ptr<QDialog> janela;
    switch (linha) {
    case 0: janela = std::make_unique<TfrmTabelaRegional>(dm_, QStringLiteral("tabela-i"), mes, mostra_, this); break;
    case 1: janela = std::make_unique<TfrmTabelaRegional>(dm_, QStringLiteral("tabela-ii"), mes, mostra_, this); break;
    case 3: janela = std::make_unique<TfrmTabelaRegional>(dm_, QStringLiteral("anexo-extra"), mes, mostra_, this); break;
    case 4: janela = std::make_unique<TfrmAnuais>(dm_, TfrmAnuais::Qual::I, salva_, this); break;
    case 5: janela = std::make_unique<TfrmAnuais>(dm_, TfrmAnuais::Qual::II, salva_, this); break;
    case 6: janela = std::make_unique<TfrmAnuais>(dm_, TfrmAnuais::Qual::III, salva_, this); break;
    case 2: janela = std::make_unique<TTabela_III>(dm_, mes, mostra_, this); break;
    default: return;
    }
    abre_(*janela);
    // The row is marked with the apply icon once `abre_` returns, however the dialog was closed.
    ListView3->topLevelItem(linha)->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

// Builds the menu widget with the default opener, preview and save prompt.
QWidget *criaJanelaRegionais(Tdm &dm, QWidget *parent)
{
    return new TfrmPE_REGIONAIS(dm, parent);
}

} // namespace tcepe::reports::ui
