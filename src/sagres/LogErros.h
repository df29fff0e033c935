// The export error log `cdsXML_Erros`: one record per data problem found by the writers,
// merged by TIPO and ID without regard to case, kept as the model of the error grid and saved
// as the data packet LOG_ERROS.XML in the program's folder (by absolute path).
#pragma once

#include "core/DataPacket.h"
#include "core/config/Configuracao.h"

#include <QAbstractTableModel>
#include <QHashFunctions>
#include <QString>

#include <unordered_set>
#include <utility>
#include <vector>

namespace tcepe::sagres {

// The text when it holds anything but blanks, else "VÁZIO": writers apply it to the key values
// they put into ID.
QString VAZIO(const QString &texto);

class LogErros : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Coluna { SEQ, TIPO, ID, ERRO, CORRIGIR };
    static constexpr int kColunas = 5;
    // Widths of the stored fields: longer texts are cut, as the host's fixed fields cut them.
    static constexpr int kLarguraTipo = 60;
    static constexpr int kLarguraId = 60;
    static constexpr int kLarguraErro = 256;
    static constexpr int kLarguraCorrigir = 250;

    struct Erro {
        int seq = 0;
        QString status; // always "E"
        QString tipo;
        QString id;
        QString erro;
        QString solucao;
        // The first 250 characters of SOLUCAO, shown as "SOLUÇÃO".
        QString corrigir() const { return solucao.left(kLarguraCorrigir); }
    };

    // `arquivo`: the full path of LOG_ERROS.XML.
    explicit LogErros(QString arquivo, QObject *parent = nullptr);
    // Saves pending rows (errors ignored: nothing can report them from a destructor).
    ~LogErros() override;

    // LOG_ERROS.XML in the program's folder.
    static QString caminhoPadrao(const config::Configuracao &configuracao);
    const QString &arquivo() const { return arquivo_; }

    // Start of a run: the log is emptied, the errors-found flag cleared, an existing file deleted
    // and the empty log saved there at once (a checked write). Throws DataPacketError naming the
    // file and the cause when it can't be deleted or written whole (a full disk ...).
    void iniciar();

    // Appends a problem (STATUS "E") unless the log already holds one with the same TIPO and ID,
    // compared without case (and without trailing blanks, as the host's fixed fields compare);
    // sets the errors-found flag when appended. True when appended.
    bool ESCREVE_ERRO(int seq, const QString &tipo, const QString &solucao, const QString &erro,
                      const QString &id);

    bool errosEncontrados() const { return errosEncontrados_; }
    int quantidade() const { return int(erros_.size()); }
    const Erro &erro(int linha) const { return erros_.at(size_t(linha)); }

    // The log as a data packet (SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO; CORRIGIR is computed).
    DataPacket paraDataPacket() const;
    // Writes the rows to the file (temporary name, renamed when whole). Throws DataPacketError
    // naming the file and the cause; the old file then stays as it was.
    void salvar();
    // Saves when rows were added since the last save: at the next run and when the window closes.
    void fechar();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct HashChave {
        size_t operator()(const std::pair<QString, QString> &c) const noexcept
        {
            return qHashMulti(0, c.first, c.second);
        }
    };

    QString arquivo_;
    std::vector<Erro> erros_;
    // (TIPO, ID) of every record, as compared: a new problem is looked up, not compared with each.
    std::unordered_set<std::pair<QString, QString>, HashChave> chaves_;
    bool errosEncontrados_ = false;
    bool pendente_ = false;
};

} // namespace tcepe::sagres
