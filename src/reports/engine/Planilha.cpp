// The .xlsx renderer over libxlsxwriter. Amounts go in as numbers (a Decimal's exact value as the
// nearest double, which is what a spreadsheet cell holds), shown "#,##0.00" so the sheet sums them.
#include "Planilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <xlsxwriter.h>

#include <cmath>

namespace tcepe::reports {

namespace {

double comoDouble(const Decimal &d)
{
    return double(d.raw()) / std::pow(10.0, d.scale());
}

// Sheet names: at most 31 characters, none of []:*?/\, unique in the book.
QString nomeDaFolha(QString nome, QSet<QString> &usados)
{
    static const QString proibidos = QStringLiteral("[]:*?/\\");
    for (QChar &c : nome)
        if (proibidos.contains(c))
            c = QLatin1Char('-');
    nome = nome.trimmed().left(31);
    if (nome.isEmpty())
        nome = QStringLiteral("Planilha");
    QString candidato = nome;
    for (int n = 2; usados.contains(candidato.toLower()); ++n)
        candidato = nome.left(31 - 4) + QStringLiteral(" (%1)").arg(n);
    usados.insert(candidato.toLower());
    return candidato;
}

class Livro {
public:
    explicit Livro(const QString &arquivo) : livro_(workbook_new(QFile::encodeName(arquivo).constData()))
    {
        if (!livro_)
            throw ErroPlanilha(QStringLiteral("Não foi possível criar a planilha %1.").arg(arquivo).toStdString());
        negrito_ = workbook_add_format(livro_);
        format_set_bold(negrito_);
        titulo_ = workbook_add_format(livro_);
        format_set_bold(titulo_);
        format_set_bottom(titulo_, LXW_BORDER_THIN);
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
    ~Livro()
    {
        if (livro_)
            workbook_close(livro_);
    }

    void folha(const Tabela &t, QSet<QString> &usados)
    {
        lxw_worksheet *f = workbook_add_worksheet(livro_, nomeDaFolha(t.nome, usados).toUtf8().constData());
        lxw_row_t linha = 0;
        for (const QString &l : t.cabecalho)
            worksheet_write_string(f, linha++, 0, l.toUtf8().constData(), negrito_);
        if (!t.cabecalho.isEmpty())
            ++linha;
        for (size_t c = 0; c < t.colunas.size(); ++c) {
            worksheet_write_string(f, linha, lxw_col_t(c), t.colunas[c].titulo.toUtf8().constData(), titulo_);
            const bool largo = t.colunas[c].tipo == TipoColuna::Texto;
            worksheet_set_column(f, lxw_col_t(c), lxw_col_t(c), largo ? 40 : 16, nullptr);
        }
        ++linha;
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
        const lxw_error erro = workbook_close(livro_);
        livro_ = nullptr;
        if (erro != LXW_NO_ERROR)
            throw ErroPlanilha(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                                   .arg(arquivo, QString::fromUtf8(lxw_strerror(erro)))
                                   .toStdString());
    }

private:
    void escreve(lxw_worksheet *f, const Tabela &t, const LinhaTabela &l, lxw_row_t linha)
    {
        const int b = l.destaque ? 1 : 0;
        for (size_t c = 0; c < t.colunas.size() && c < l.celulas.size(); ++c) {
            const db::Value &v = l.celulas[c];
            const lxw_col_t col = lxw_col_t(c);
            if (v.isNull())
                continue;
            const ColunaTabela &coluna = t.colunas[c];
            switch (coluna.tipo) {
            case TipoColuna::Valor:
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

    lxw_workbook *livro_;
    lxw_format *negrito_, *titulo_;
    lxw_format *valor_[2], *valorBranco_[2], *inteiro_[2], *data_[2], *texto_[2];
};

} // namespace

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
        if (tabelas.empty())
            livro.folha(Tabela{}, usados);
        livro.fecha(arquivo);
    }
    QFile::remove(arquivo);
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw ErroPlanilha(QStringLiteral("Não foi possível gravar a planilha %1.").arg(arquivo).toStdString());
    }
}

} // namespace tcepe::reports
