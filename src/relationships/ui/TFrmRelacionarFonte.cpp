// The funding-source relationship window: the link list as an editable record set written
// to VINCODIGO.VINCODIGO_TCE only, the court list for descriptions and warnings.
#include "relationships/ui/TFrmRelacionarFonte.h"

#include "core/TratadorErros.h"
#include "core/ui/MessageBoxPrompter.h"
#include "relationships/ListasCodigos.h"
#include "relationships/Relacionamentos.h"
#include "relationships/ui/PintorRelacionamento.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tcepe::relationships::ui {

namespace {
// The same kind "01" is passed to listaDoArquivo and to the TFLista picker, so the description
// lookup and the picker work over one list.
const QString kTipo = QStringLiteral("01");
// This is the court-code column. emAviso, atualizaDescricao and relaciona read it, and relaciona
// writes the picker's choice into it.
const QString kCodigoTCE = QStringLiteral("VINCODIGO_TCE");
} // namespace

TFrmRelacionarFonte::TFrmRelacionarFonte(db::Connection &conexao, Prompter &prompter, QString pasta, QWidget *parent)
    : QDialog(parent), conexao_(conexao), prompter_(prompter), pasta_(std::move(pasta))
{
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
    setWindowTitle(QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    resize(760, 540);

    auto *titulo = new QLabel(QStringLiteral("   Relação de Vinculos de Aplicação"));
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    modelo_ = new ModeloTabela(this);
    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any trigger opens the cell editor. F2 reaches the event filter on the grid first, so while
    // no editor is open F2 starts the picker rather than editing.
    grade_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->setAccessibleName(QStringLiteral("Vinculos de Aplicação"));
    // The delegate gets column 0 and emAviso as its per-row test.
    grade_->setItemDelegate(new PintorRelacionamento(0, [this](int linha) { return emAviso(linha); }, this));
    grade_->installEventFilter(this);

    auto *rotulo = new QLabel(QStringLiteral("TCE-PE: "));
    descricao_ = new QLabel;
    descricao_->setObjectName(QStringLiteral("lblDescricaoTCE"));
    rotulo->setBuddy(grade_);
    auto *linhaTce = new QHBoxLayout;
    linhaTce->addWidget(rotulo);
    linhaTce->addWidget(descricao_, 1);

    btnSalvar_ = new QPushButton(QStringLiteral("&Salvar"));
    btnSalvar_->setObjectName(QStringLiteral("btnSalvar"));
    // With autoDefault off, Enter pressed in the grid does not click "&Salvar".
    btnSalvar_->setAutoDefault(false);
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"));
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação")));
    rodape->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo")));
    rodape->addStretch(1);
    rodape->addWidget(btnSalvar_);
    rodape->addWidget(btnVoltar_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(grade_, 1);
    layout->addLayout(linhaTce);
    layout->addLayout(rodape);

    // Saving runs inside guardado, the same way abrir and relaciona do.
    connect(btnSalvar_, &QPushButton::clicked, this, [this] { tcepe::ui::guardado(this, [this] { salvar(); }); });
    connect(btnVoltar_, &QPushButton::clicked, this, &TFrmRelacionarFonte::reject);
    // A click, a change of the current index and a change of the model's data all refresh the
    // description, so it follows mouse moves, keyboard moves and edits of the code.
    connect(grade_, &QTableView::clicked, this, [this] { atualizaDescricao(); });
    // The view keeps its selection model while the list is read again.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaDescricao(); });
    connect(modelo_, &QAbstractItemModel::dataChanged, this, [this] { atualizaDescricao(); });
}

void TFrmRelacionarFonte::abrir()
{
    modelo_->abrir(conexao_, sqlVinculos());
    // Rows are written to VINCODIGO by the key VINGRUPO and VINCODIGO. This is why both columns
    // stay in the query even though they are hidden below.
    modelo_->setAtualizacao(QStringLiteral("VINCODIGO"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")},
                            {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("VINGRUPO"),
                             QStringLiteral("VINCODIGO")});
    modelo_->setOrdenadaPor(QStringLiteral("CODIGO"));
    modelo_->setTitulo(kCodigoTCE, QStringLiteral(" SAGRES "));
    modelo_->setTitulo(QStringLiteral("CODIGO"), QStringLiteral(" Código"));
    modelo_->setTitulo(QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"));
    grade_->setColumnHidden(modelo_->coluna(QStringLiteral("VINGRUPO")), true);
    grade_->setColumnHidden(modelo_->coluna(QStringLiteral("VINCODIGO")), true);
    grade_->setColumnWidth(0, 80);
    grade_->setColumnWidth(1, 80);
    // The court list is read after the model. When listaDoArquivo gives none, lista_ stays empty:
    // emAviso then flags only blank codes and the description stays blank.
    lista_ = listaDoArquivo(pasta_, kTipo);
    if (modelo_->rowCount() > 0)
        grade_->setCurrentIndex(modelo_->index(0, 0));
    atualizaDescricao();
}

bool TFrmRelacionarFonte::emAviso(int linha) const
{
    if (linha < 0 || linha >= modelo_->rowCount())
        return false;
    const QString codigo = modelo_->valor(linha, kCodigoTCE).toString();
    // A blank code is always flagged, whether or not the court file exists.
    if (codigo.isEmpty())
        return true;
    // Without the court list, any non-blank code passes. With it, a code is flagged when
    // procuraPorDigitos returns a negative index.
    return lista_ && procuraPorDigitos(*lista_, codigo) < 0;
}

void TFrmRelacionarFonte::atualizaDescricao()
{
    const int linha = grade_->currentIndex().row();
    int i = -1;
    if (lista_ && linha >= 0 && linha < modelo_->rowCount())
        i = procuraPorDigitos(*lista_, modelo_->valor(linha, kCodigoTCE).toString());
    // The 17 spaces indent the description. The line is cleared when there is no list, no current
    // row or no match.
    descricao_->setText(i < 0 ? QString()
                              : QString(17, QLatin1Char(' ')) + lista_->text(i, QStringLiteral("DESCRICAO")));
}

void TFrmRelacionarFonte::relaciona()
{
    const int linha = grade_->currentIndex().row();
    // With no current row, as on an empty list, there is nothing to relate.
    if (linha < 0 || linha >= modelo_->rowCount())
        return;
    TFLista lista(pasta_, prompter_, this);
    lista.setTipo(kTipo);
    lista.setTitulo(QStringLiteral("01 - Relação de Vinculos de Aplicação"));
    lista.setStatus(modelo_->valor(linha, QStringLiteral("CODIGO")).toString() + QStringLiteral(" - ")
                    + modelo_->valor(linha, QStringLiteral("DESCRICAO")).toString());
    // exibeLista_ defaults to exibeListaModal and can be replaced through setExibeLista.
    if (exibeLista_(lista) != QDialog::Accepted)
        return;
    // The picker may just have written the built-in list.
    if (auto l = listaDoArquivo(pasta_, kTipo))
        lista_ = std::move(l);
    // Only an accepted choice that carries a code changes the cell. The change stays pending until
    // salvar, and dataChanged refreshes the description.
    if (const auto codigo = lista.codigoEscolhido())
        modelo_->setValor(linha, kCodigoTCE, *codigo);
    atualizaDescricao();
}

bool TFrmRelacionarFonte::salvar()
{
    // A result above zero from aplicar returns false without the success message. The database
    // messages go through TrataErroBanco.
    if (modelo_->aplicar(conexao_, [](const QString &m) { TrataErroBanco(m); }) > 0)
        return false;
    prompter_.information(QStringLiteral("TCE-PE"), QStringLiteral("Alteração Salva Com Sucesso!"));
    return true;
}

void TFrmRelacionarFonte::reject()
{
    // Pending changes are discarded with the window.
    modelo_->descartar();
    QDialog::reject();
}

void TFrmRelacionarFonte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The data is read only on the first show. A later show keeps the pending edits.
    if (!modelo_->aberto())
        tcepe::ui::guardado(this, [this] { abrir(); });
}

bool TFrmRelacionarFonte::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grade_ && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        tcepe::ui::guardado(this, [this] { relaciona(); });
        // Returning true consumes F2 so the view never acts on it.
        return true;
    }
    if (objeto == grade_ && evento->type() == QEvent::KeyRelease)
        atualizaDescricao();
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tcepe::relationships::ui
