// The .xlsx renderer over libxlsxwriter. Amounts go in as numbers (a Decimal's exact value as the
// nearest double, which is what a spreadsheet cell holds), shown "#,##0.00" so the sheet sums them.
#include "Planilha.h"

#include "core/ArquivoSeguro.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <xlsxwriter.h>

#include <cmath>

namespace tcepe::reports {

namespace {

// The Decimal's raw integer is divided by ten to its scale: raw 12345 with scale 2 gives 123.45,
// stored as the nearest double.
double comoDouble(const Decimal &d)
{
    return double(d.raw()) / std::pow(10.0, d.scale());
}

// Sheet names: at most 31 characters, none of []:*?/\, unique in the book.
QString nomeDaFolha(QString nome, QSet<QString> &usados)
{
    // Forbidden characters become hyphens, then the name is trimmed and cut to 31 characters; an
    // empty result becomes "Planilha".
    static const QString proibidos = QStringLiteral("[]:*?/\\");
    for (QChar &c : nome)
        if (proibidos.contains(c))
            c = QLatin1Char('-');
    nome = nome.trimmed().left(31);
    if (nome.isEmpty())
        nome = QStringLiteral("Planilha");
    QString candidato = nome;
    // Uniqueness is checked without case: a clash appends " (2)", " (3)" and so on to the name cut
    // to 27 characters, so a second "Resumo" becomes "Resumo (2)". The lower-cased result is
    // recorded so that later sheets avoid it too.
    for (int n = 2; usados.contains(candidato.toLower()); ++n)
        candidato = nome.left(31 - 4) + QStringLiteral(" (%1)").arg(n);
    usados.insert(candidato.toLower());
    return candidato;
}

class Livro {
public:
    explicit Livro(const QString &arquivo) : Livro(arquivo, false) {}
    // `emFluxo`: rows go straight to a temporary file as they are written (libxlsxwriter's
    // constant memory), strings inline; rows must then come in order.
    Livro(const QString &arquivo, bool emFluxo) : livro_(abre(arquivo, emFluxo))
    {
        // No workbook comes back when the file cannot be created; refusing here lets every other
        // member rely on livro_ until fecha clears it.
        if (!livro_)
            throw ErroPlanilha(QStringLiteral("Não foi possível criar a planilha %1.").arg(arquivo).toStdString());
        negrito_ = workbook_add_format(livro_);
        format_set_bold(negrito_);
        titulo_ = workbook_add_format(livro_);
        format_set_bold(titulo_);
        format_set_bottom(titulo_, LXW_BORDER_THIN);
        // Each cell format exists twice, index 0 plain and index 1 bold, picked per row from its
        // destaque flag in escreve. The blank-if-zero format leaves its zero section empty, so a
        // zero amount shows as an empty cell but is still a number.
        for (int b = 0; b < 2; ++b) {
            valor_[b] = workbook_add_format(livro_);
            format_set_num_format(valor_[b], "#,##0.00;-#,##0.00");
            valorBranco_[b] = workbook_add_format(livro_);
            format_set_num_format(valorBranco_[b], "#,##0.00;-#,##0.00;;@");
            inteiro_[b] = workbook_add_format(livro_);
            format_set_num_format(inteiro_[b], "0");
            data_[b] = workbook_add_format(livro_);
            format_set_num_format(data_[b], "dd/mm/yyyy");
            texto_[b] = workbook_add_format(livro_);
            if (b) {
                for (lxw_format *f : {valor_[b], valorBranco_[b], inteiro_[b], data_[b], texto_[b]})
                    format_set_bold(f);
            }
        }
    }
    // Closes a workbook that fecha did not close, as when an exception leaves a sheet half
    // written; after fecha, livro_ is null and nothing is closed twice.
    ~Livro()
    {
        if (livro_)
            workbook_close(livro_);
    }

    void folha(const Tabela &t, QSet<QString> &usados)
    {
        lxw_worksheet *f = workbook_add_worksheet(livro_, nomeDaFolha(t.nome, usados).toUtf8().constData());
        // The rows run in this order: heading lines from row 0, a blank row when there is a
        // heading, the column titles, the rows, the totals, a blank row when there is a footer,
        // then the footer. With two heading lines the titles land on row 3 and the first row on
        // row 4.
        lxw_row_t linha = 0;
        for (const QString &l : t.cabecalho)
            worksheet_write_string(f, linha++, 0, l.toUtf8().constData(), negrito_);
        if (!t.cabecalho.isEmpty())
            ++linha;
        titulos(f, t.colunas, linha++);
        for (const LinhaTabela &l : t.linhas)
            escreve(f, t, l, linha++);
        for (const LinhaTabela &l : t.totais)
            escreve(f, t, l, linha++);
        if (!t.rodape.isEmpty())
            ++linha;
        for (const QString &l : t.rodape)
            worksheet_write_string(f, linha++, 0, l.toUtf8().constData(), nullptr);
    }

    void fecha(const QString &arquivo)
    {
        // Closing is what writes the file, so its error is the write error; livro_ is cleared
        // before the throw so the destructor does not close it again.
        const lxw_error erro = workbook_close(livro_);
        livro_ = nullptr;
        if (erro != LXW_NO_ERROR)
            throw ErroPlanilha(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                                   .arg(arquivo, QString::fromUtf8(lxw_strerror(erro)))
                                   .toStdString());
    }

    lxw_worksheet *novaFolha(const QString &nome)
    {
        // A fresh set of names, since a book opened for one streamed sheet has no other names to
        // avoid.
        QSet<QString> usados;
        return workbook_add_worksheet(livro_, nomeDaFolha(nome, usados).toUtf8().constData());
    }

    // The column titles, bold over a thin line; each column at its width (by its type when none).
    void titulos(lxw_worksheet *f, const std::vector<ColunaTabela> &colunas, lxw_row_t linha)
    {
        for (size_t c = 0; c < colunas.size(); ++c) {
            const bool largo = colunas[c].tipo == TipoColuna::Texto;
            // A column without its own width gets 40 when it holds text and 16 otherwise.
            const double largura = colunas[c].largura > 0 ? colunas[c].largura : (largo ? 40 : 16);
            worksheet_set_column(f, lxw_col_t(c), lxw_col_t(c), largura, nullptr);
        }
        for (size_t c = 0; c < colunas.size(); ++c)
            worksheet_write_string(f, linha, lxw_col_t(c), colunas[c].titulo.toUtf8().constData(), titulo_);
    }

    void escreve(lxw_worksheet *f, const Tabela &t, const LinhaTabela &l, lxw_row_t linha)
    {
        escreve(f, t.colunas, l, linha);
    }

    void escreve(lxw_worksheet *f, const std::vector<ColunaTabela> &colunas, const LinhaTabela &l, lxw_row_t linha)
    {
        const auto &t = colunas;
        const int b = l.destaque ? 1 : 0;
        // Cells beyond the columns, and columns beyond the cells, are skipped; null cells stay
        // empty.
        for (size_t c = 0; c < t.size() && c < l.celulas.size(); ++c) {
            const db::Value &v = l.celulas[c];
            const lxw_col_t col = lxw_col_t(c);
            if (v.isNull())
                continue;
            const ColunaTabela &coluna = t[c];
            switch (coluna.tipo) {
            case TipoColuna::Valor:
                // An amount that does not read as a Decimal is written as text in the row's text
                // format rather than dropped.
                if (const auto d = v.toDecimal())
                    worksheet_write_number(f, linha, col, comoDouble(*d), coluna.brancoSeZero ? valorBranco_[b] : valor_[b]);
                else
                    worksheet_write_string(f, linha, col, v.toString().toUtf8().constData(), texto_[b]);
                continue;
            case TipoColuna::Inteiro:
                if (const auto n = v.toInt())
                    worksheet_write_number(f, linha, col, double(*n), inteiro_[b]);
                else
                    worksheet_write_string(f, linha, col, v.toString().toUtf8().constData(), texto_[b]);
                continue;
            case TipoColuna::Data:
                // A date cell holding no valid date writes nothing. The continue in each typed
                // case skips the text write after the switch, which only Texto reaches.
                if (const auto d = v.toDate(); d && d->isValid()) {
                    lxw_datetime dt{d->year(), d->month(), d->day(), 0, 0, 0};
                    worksheet_write_datetime(f, linha, col, &dt, data_[b]);
                }
                continue;
            case TipoColuna::Texto:
                break;
            }
            worksheet_write_string(f, linha, col, v.toString().toUtf8().constData(), texto_[b]);
        }
    }

private:
    static lxw_workbook *abre(const QString &arquivo, bool emFluxo)
    {
        lxw_workbook_options opcoes{};
        // In constant-memory mode the library sends rows to a temporary file as they come; the
        // path is passed in the file system's local encoding.
        opcoes.constant_memory = emFluxo ? LXW_TRUE : LXW_FALSE;
        return workbook_new_opt(QFile::encodeName(arquivo).constData(), &opcoes);
    }

    lxw_workbook *livro_;
    lxw_format *negrito_, *titulo_;
    lxw_format *valor_[2], *valorBranco_[2], *inteiro_[2], *data_[2], *texto_[2];
};

// A temporary name beside `arquivo`, removed when it goes out of scope.
struct Temporario {
    explicit Temporario(const QString &arquivo)
    {
        const QFileInfo info(arquivo);
        // The temporary sits in the target's folder as ".name.pid.tmp", the process id keeping two
        // running programs apart. A leftover of the same name is removed first, and the destructor
        // removes the file in every case.
        caminho = info.dir().filePath(QStringLiteral(".%1.%2.tmp").arg(info.fileName()).arg(QCoreApplication::applicationPid()));
        QFile::remove(caminho);
    }
    ~Temporario() { QFile::remove(caminho); }
    QString caminho;
};

} // namespace

struct PlanilhaEmFluxo::Impl {
    // Members are built in declaration order, so the temporary name exists before the Livro opens
    // it. They are destroyed in reverse, so the workbook is closed before its temporary file is
    // removed.
    Impl(const QString &arquivo_, std::vector<ColunaTabela> colunas_)
        : arquivo(arquivo_), temporario(arquivo_), livro(temporario.caminho, true), colunas(std::move(colunas_))
    {
    }
    QString arquivo;
    Temporario temporario;
    Livro livro;
    std::vector<ColunaTabela> colunas;
    lxw_worksheet *folha = nullptr;
};

PlanilhaEmFluxo::PlanilhaEmFluxo(const QString &arquivo, const QString &folha, std::vector<ColunaTabela> colunas)
    : d_(std::make_unique<Impl>(arquivo, std::move(colunas)))
{
    // The titles take row 0 of the sheet; linha() writes from row 1 on.
    d_->folha = d_->livro.novaFolha(folha);
    d_->livro.titulos(d_->folha, d_->colunas, 0);
}

PlanilhaEmFluxo::~PlanilhaEmFluxo() = default;

void PlanilhaEmFluxo::linha(const LinhaTabela &linha)
{
    // The pre-increment puts the first row on row 1 under the titles and leaves linhas_ as the
    // count of rows written.
    d_->livro.escreve(d_->folha, d_->colunas, linha, lxw_row_t(++linhas_));
}

void PlanilhaEmFluxo::confirma()
{
    // The workbook is closed first, since only closing completes the temporary file that is copied
    // next.
    d_->livro.fecha(d_->arquivo);
    // The finished book is copied into place through ArquivoSeguro in blocks: every write checked,
    // synced, then renamed over the final name; the old file stays whole on any failure.
    QFile origem(d_->temporario.caminho);
    if (!origem.open(QIODevice::ReadOnly))
        throw ErroPlanilha(QStringLiteral("Não foi possível gravar a planilha %1.").arg(d_->arquivo).toStdString());
    ArquivoSeguro destino(d_->arquivo);
    while (!origem.atEnd()) {
        // Reads in 1 MiB blocks so memory stays flat; an empty read together with an error is a
        // read failure, not the end of the file.
        const QByteArray bloco = origem.read(1 << 20);
        if (bloco.isEmpty() && origem.error() != QFileDevice::NoError)
            throw ErroPlanilha(QStringLiteral("Não foi possível gravar a planilha %1.").arg(d_->arquivo).toStdString());
        destino.escreve(bloco);
    }
    destino.confirma();
}

void salvaPlanilha(const std::vector<Tabela> &tabelas, const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QString temporario = info.dir().filePath(QStringLiteral(".%1.tmp").arg(info.fileName()));
    QFile::remove(temporario);
    {
        Livro livro(temporario);
        QSet<QString> usados;
        for (const Tabela &t : tabelas)
            livro.folha(t, usados);
        // A call with no tables still gets one sheet, named "Planilha" from the empty table's
        // name, holding an empty titles row.
        if (tabelas.empty())
            livro.folha(Tabela{}, usados);
        // fecha gets the final name so that its message names the file the user asked for, not the
        // temporary.
        livro.fecha(arquivo);
    }
    // QFile::rename does not replace an existing file, so the old one is removed first; if the
    // rename still fails, the temporary is removed and the error thrown.
    QFile::remove(arquivo);
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw ErroPlanilha(QStringLiteral("Não foi possível gravar a planilha %1.").arg(arquivo).toStdString());
    }
}

} // namespace tcepe::reports
