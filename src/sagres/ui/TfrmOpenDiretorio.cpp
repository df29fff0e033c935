// The folder window of the export: choose, create or remove a folder in a tree of the disks.
#include "sagres/ui/TfrmOpenDiretorio.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QVBoxLayout>

namespace tcepe::sagres::ui {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

// Default name prompt, installed as pedeNome_ by the constructor. It returns none only when the
// dialog is cancelled; a blank text comes back as typed, and NovaPastaClick trims and ignores it.
std::optional<QString> perguntaNome(QWidget *pai)
{
    bool ok = false;
    const QString nome = QInputDialog::getText(pai, QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"),
                                               QLineEdit::Normal, QStringLiteral("Nova Pasta"), &ok);
    if (!ok)
        return std::nullopt;
    return nome;
}

// Converts to native separators and appends one only when it is missing, so "C:/dados" becomes
// "C:\dados\" on Windows while "C:/" gives "C:\" with nothing added. An empty path stays empty,
// which callers read as no selection.
QString comSeparador(const QString &pasta)
{
    if (pasta.isEmpty())
        return pasta;
    const QString nativa = QDir::toNativeSeparators(pasta);
    return nativa.endsWith(QDir::separator()) ? nativa : nativa + QDir::separator();
}

// One folder name: no separator, no "." or "..", so the new folder is made where it is shown.
bool nomeSimples(const QString &nome)
{
    return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(u'/') && !nome.contains(u'\\');
}

} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(Prompter &prompter, const QString &inicial, QWidget *parent)
    : QDialog(parent), prompter_(prompter), pedeNome_(perguntaNome)
{
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    resize(460, 480);

    modelo_ = new QFileSystemModel(this);
    // Only folders and drives are listed, with no files and no "." or ".." entries; the empty root
    // path makes the model start from the drives.
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo_->setRootPath(QString());
    arvore_ = new QTreeView;
    arvore_->setObjectName(QStringLiteral("ShellTree"));
    arvore_->setModel(modelo_);
    // Only column 0, the name, stays visible; every other column of the model is hidden.
    for (int c = 1; c < modelo_->columnCount(); ++c)
        arvore_->hideColumn(c);
    arvore_->header()->hide();
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("StatusBar"));
    status_->setFrameShape(QFrame::StyledPanel);

    btnNovaPasta_ = new QPushButton(QStringLiteral("Nova Pasta"));
    btnNovaPasta_->setObjectName(QStringLiteral("btnNovaPasta"));
    btnDeletarPasta_ = new QPushButton(QStringLiteral("Deletar Pasta"));
    btnDeletarPasta_->setObjectName(QStringLiteral("btnDeletarPasta"));
    btnSelecionar_ = new QPushButton(QStringLiteral("Selecionar"));
    btnSelecionar_->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar_->setDefault(true);
    btnSair_ = new QPushButton(QStringLiteral("Sair"));
    btnSair_->setObjectName(QStringLiteral("btnSair"));

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnNovaPasta_, btnDeletarPasta_, btnSelecionar_, btnSair_})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(arvore_, 1);
    layout->addLayout(botoes);
    layout->addWidget(status_);

    // Any change of the current item, whether by click, by keyboard or through seleciona, rewrites
    // the status bar with the separator-ended path.
    connect(arvore_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaStatus(); });
    connect(btnNovaPasta_, &QPushButton::clicked, this, &TfrmOpenDiretorio::NovaPastaClick);
    connect(btnDeletarPasta_, &QPushButton::clicked, this, &TfrmOpenDiretorio::DeletarPastaClick);
    connect(btnSelecionar_, &QPushButton::clicked, this, &TfrmOpenDiretorio::SelecionarClick);
    // "Sair" rejects, so pastaEscolhida stays empty.
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::reject);

    // Trailing separators are stripped, keeping at least one character, so "C:\dados\" is looked
    // up as "C:\dados" while "/" stays as it is. A folder that does not exist leaves nothing
    // selected.
    QString inicio = inicial;
    while (inicio.size() > 1 && (inicio.endsWith(u'/') || inicio.endsWith(u'\\')))
        inicio.chop(1);
    if (!inicio.isEmpty() && QFileInfo(inicio).isDir())
        seleciona(inicio);
    // This runs even when nothing was selected, so the status bar starts out empty.
    atualizaStatus();
}

QString TfrmOpenDiretorio::pastaSelecionada() const
{
    // An invalid current index, before any choice is made, gives the empty string.
    const QModelIndex i = arvore_->currentIndex();
    return i.isValid() ? comSeparador(modelo_->filePath(i)) : QString();
}

void TfrmOpenDiretorio::seleciona(const QString &pasta)
{
    // The model indexes clean forward-slash paths, so native separators and forms like "a/./b" are
    // normalised first. A path the model cannot resolve leaves the current selection untouched.
    const QModelIndex i = modelo_->index(QDir::cleanPath(QDir::fromNativeSeparators(pasta)));
    if (!i.isValid())
        return;
    arvore_->setCurrentIndex(i);
    arvore_->scrollTo(i);
    atualizaStatus();
}

void TfrmOpenDiretorio::atualizaStatus()
{
    status_->setText(pastaSelecionada());
}

void TfrmOpenDiretorio::NovaPastaClick()
{
    const QString base = pastaSelecionada();
    // The base is checked again on disk because the tree can still show a folder that has since
    // disappeared.
    if (base.isEmpty() || !QFileInfo(base).isDir()) {
        prompter_.warning(kAtencao, kInvalido);
        return;
    }
    const std::optional<QString> nome = pedeNome_(this);
    // Cancelling or giving a blank name ends silently, with no warning.
    if (!nome || nome->trimmed().isEmpty())
        return;
    const QString n = nome->trimmed();
    if (!nomeSimples(n)) {
        prompter_.warning(kAtencao, kInvalido);
        return;
    }
    const QString nova = QDir(base).filePath(n);
    // Any existing entry blocks creation, including a file with the same name.
    if (QFileInfo::exists(nova)) {
        prompter_.warning(kAtencao, QStringLiteral("Diretório Já Existe!"));
        return;
    }
    // mkdir also fails for reasons such as permissions; the generic invalid-path text covers every
    // such failure.
    if (!QDir(base).mkdir(n)) {
        prompter_.warning(kAtencao, kInvalido);
        return;
    }
    // Selecting the new folder makes it current and refreshes the status bar.
    seleciona(nova);
}

void TfrmOpenDiretorio::DeletarPastaClick()
{
    const QString pasta = pastaSelecionada();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        prompter_.warning(kAtencao, kInvalido);
        return;
    }
    // The parent index is taken before the removal, while the current index still points at the
    // folder being removed.
    const QModelIndex pai = arvore_->currentIndex().parent();
    // Only an empty folder goes: files the user keeps are never removed from here.
    if (!QDir().rmdir(QDir::fromNativeSeparators(pasta))) {
        prompter_.warning(kAtencao, QStringLiteral("Não foi Possível Deletar o Diretório Selecionado!"));
        return;
    }
    // After removal the selection moves up to the parent. At the top level, where there is no
    // valid parent, the current index is left as the model keeps it.
    if (pai.isValid())
        arvore_->setCurrentIndex(pai);
    atualizaStatus();
}

void TfrmOpenDiretorio::SelecionarClick()
{
    const QString pasta = pastaSelecionada();
    // The bare root written as the native separator or as "\" is refused, as are an empty
    // selection and a path no longer on disk.
    if (pasta.isEmpty() || pasta == QDir::separator() || pasta == u"\\" || !QFileInfo(pasta).isDir()) {
        prompter_.warning(kAtencao, kInvalido);
        return;
    }
    // The separator-ended form is kept here and is what pastaEscolhida returns after accept.
    escolhida_ = pasta;
    accept();
}

} // namespace tcepe::sagres::ui
