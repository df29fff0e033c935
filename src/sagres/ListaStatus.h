// The export status list `lstStatus` as a model: one line per file of the run, set by
// ESCREVE_ESTATUS ("2" being written, then "1" written, "0" written with errors, "3" nothing
// found) with the file's line count, date, size and full path once it is written.
#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tcepe::sagres {

// A written file that can't be read back for its status line; the run ends with it.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// Lines as the status list counts them: every line break (CR LF, LF or CR) ends a line, and
// text after the last break is one more line; an empty file has none.
int contaLinhas(const QByteArray &conteudo);
// The legend of a status code, under the desktop's list and on the command line's lines.
QString legendaStatus(const QString &codigo);

// bytes / 1024 with at most two decimals, a decimal comma, then " Kb" ("1,5 Kb", "1 Kb").
QString tamanhoEmKb(qint64 bytes);

class ListaStatus : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Coluna { Arquivo, Linhas, Data, Tamanho, Caminho };
    static constexpr int kColunas = 5;
    // The line's status code ("0" to "3"), for the view's icon.
    static constexpr int CodigoRole = Qt::UserRole + 1;

    struct Linha {
        QString nome;   // status name: run prefix + file name
        QString codigo; // "0" to "3"
        std::optional<int> linhas;
        QDate data;
        QString tamanho;
        QString caminho; // the fourth detail: the file's full path
    };

    explicit ListaStatus(QObject *parent = nullptr);

    // Start of a run: no lines; `pastaExportacao` is the export folder (ending with its
    // separator), to which status names are appended for the paths shown. The files are read
    // back from there unless setPastaLeitura() names the folder the run writes them into.
    void limpar(const QString &pastaExportacao);
    const QString &pastaExportacao() const { return pasta_; }
    void setPastaLeitura(const QString &pasta) { leitura_ = pasta; }

    // "2" adds the current line; "3" sets its icon; "0" and "1" count the file's lines and fill in
    // the details (or show "3" for a file with no line). Throws ErroArquivo when the file can't be
    // read and std::invalid_argument for another code.
    void ESCREVE_ESTATUS(const QString &nomeStatus, const QString &codigo);

    int quantidade() const { return int(linhas_.size()); }
    const Linha &linha(int i) const { return linhas_.at(size_t(i)); }
    // The line of the file being written (-1 before the first "2").
    int linhaAtual() const { return atual_; }

    // Today's date, replaceable in tests.
    void setRelogio(std::function<QDate()> relogio) { relogio_ = std::move(relogio); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void mudou(int linha);
    QString pasta_;
    QString leitura_; // where the files are while the run writes them; empty: pasta_
    std::vector<Linha> linhas_;
    int atual_ = -1;
    std::function<QDate()> relogio_;
};

} // namespace tcepe::sagres
