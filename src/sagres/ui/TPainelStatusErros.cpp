// Status list, legend, error grid and the splitter between them, with its PNLERRO rules.
#include "sagres/ui/TPainelStatusErros.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tcepe::sagres::ui {

namespace {

// Section and key of the splitter share in the parameter file that tcepeParam() reads and writes.
const QString kSecao = QStringLiteral("VUZUD_2014");
const QString kChave = QStringLiteral("PNLERRO");
constexpr int kPadrao = 40; // the list's share: the grid gets the larger part, where the errors are read

} // namespace

// Builds the upper half (status list plus a legend of the four status codes) and the lower half
// (title plus error grid), then puts both in a vertical splitter. An empty arquivoPrograma falls
// back to the running executable's path, which names the grid layout file.
TPainelStatusErros::TPainelStatusErros(ListaStatus &status, LogErros &log, config::Configuracao &configuracao,
                                       Prompter &prompter, QWidget *parent, QString arquivoPrograma)
    : QWidget(parent), configuracao_(configuracao),
      arquivoPrograma_(arquivoPrograma.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(arquivoPrograma))
{
    setObjectName(QStringLiteral("pnlStatusErros"));
    auto *cima = new QWidget;
    auto *layoutCima = new QVBoxLayout(cima);
    layoutCima->setContentsMargins(0, 0, 0, 0);
    lstStatus_ = new TListaStatus(status, configuracao, prompter);
    layoutCima->addWidget(lstStatus_, 1);
    auto *legenda = new QHBoxLayout;
    // Each legend entry uses the same icon the list draws for that code, and its label is named
    // lblLegenda0 to lblLegenda3.
    for (const QString &codigo : {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        auto *icone = new QLabel;
        icone->setPixmap(iconeStatus(codigo).pixmap(16, 16));
        auto *texto = new QLabel(legendaStatus(codigo));
        texto->setObjectName(QStringLiteral("lblLegenda") + codigo);
        legenda->addWidget(icone);
        legenda->addWidget(texto);
        legenda->addSpacing(12);
    }
    legenda->addStretch(1);
    layoutCima->addLayout(legenda);

    auto *baixo = new QWidget;
    auto *layoutBaixo = new QVBoxLayout(baixo);
    layoutBaixo->setContentsMargins(0, 0, 0, 0);
    titulo_ = new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"));
    titulo_->setObjectName(QStringLiteral("lblLogErros"));
    layoutBaixo->addWidget(titulo_);
    DBGridLog_ = new TGradeErros(log);
    layoutBaixo->addWidget(DBGridLog_, 1);

    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setObjectName(QStringLiteral("spErros"));
    splitter_->addWidget(cima);
    splitter_->addWidget(baixo);
    // The list can't be collapsed by dragging but the grid can, so a 100 % share leaves the grid
    // at zero height.
    splitter_->setCollapsible(0, false);
    splitter_->setCollapsible(1, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    // The pane starts closed. This only records pedido_ = 100, because the splitter has no size
    // yet.
    fechaPainelErros();

    // Every insertion of rows into the log calls abrePainelErros, even when the pane is already
    // open, so a drag made during the run is reset to the saved share.
    connect(&log, &QAbstractItemModel::rowsInserted, this, [this] { abrePainelErros(); });
}

QString TPainelStatusErros::arquivoLayout() const
{
    return arquivoLayoutGrade(configuracao_.programFolder(), arquivoPrograma_);
}

int TPainelStatusErros::percentual() const
{
    // Rounds to the nearest percent. For example, sizes 300 and 500 give (30000 + 400) / 800 = 38.
    const QList<int> s = splitter_->sizes();
    const int total = s.value(0) + s.value(1);
    if (total <= 0)
        return pedido_;
    return (s.value(0) * 100 + total / 2) / total;
}

void TPainelStatusErros::setPercentual(int percentual)
{
    // Values outside 0..100 are clamped first. Then, with panes of 300 and 500 and a request of
    // 40, cima = (800 * 40 + 50) / 100 = 320 and the grid gets 480.
    pedido_ = qBound(0, percentual, 100);
    const QList<int> s = splitter_->sizes();
    int total = s.value(0) + s.value(1);
    if (total <= 0)
        total = 1000; // not laid out yet: the splitter keeps the proportion
    const int cima = (total * pedido_ + 50) / 100;
    splitter_->setSizes({cima, total - cima});
}

void TPainelStatusErros::abre()
{
    // carregaLayout may throw. FormShow calls this once per window, and the pane is closed again
    // afterwards because the grid's layout can change its height.
    DBGridLog_->carregaLayout(arquivoLayout());
    fechaPainelErros();
}

void TPainelStatusErros::fechaPainelErros()
{
    setPercentual(100);
}

void TPainelStatusErros::abrePainelErros()
{
    // Only 1..98 are accepted. For example, "65" gives the list 65 %, while "100", "0", "-5" or
    // "abc" all give 40.
    int p = kPadrao;
    try {
        const QString valor = configuracao_.tcepeParam().read(kSecao, kChave).trimmed();
        bool ok = false;
        const int lido = valor.toInt(&ok);
        // 100 (saved while the pane was closed) would hide the errors just found.
        if (ok && valor != u"99" && lido > 0 && lido < 99)
            p = lido;
    } catch (const std::exception &) {
        // An unreadable parameter file leaves the default share.
    }
    setPercentual(p);
}

void TPainelStatusErros::fecha()
{
    // The share is written before the layout. A value of 100 (pane never opened) is written as is
    // and replaced by 40 at the next open.
    configuracao_.tcepeParam().write(kSecao, kChave, QString::number(percentual()));
    DBGridLog_->salvaLayout(arquivoLayout());
}

} // namespace tcepe::sagres::ui
