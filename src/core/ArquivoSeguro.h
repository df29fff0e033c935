// A file written whole or not at all: the bytes go to a temporary file beside the final name,
// every write and the flush to disk are checked, and only a complete file is renamed over the
// final name. A full disk, a quota or a file-size limit surfaces as ErroGravacao naming the
// file, and the old file stays byte for byte. Compiled into tcepe_config (the lowest library
// that writes files), so every library that links tcepe_core or tcepe_config has it.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace tcepe {

// A file that could not be written whole. The message is the user's, in Portuguese.
class ErroGravacao : public std::runtime_error {
public:
    ErroGravacao(QString caminho, QString causa);
    const QString &caminho() const { return caminho_; }
    const QString &causa() const { return causa_; }
    // "Não foi possível gravar o arquivo " + caminho + ": " + causa
    QString mensagem() const;

private:
    QString caminho_;
    QString causa_;
};

// The cause of a failed system call, in Portuguese ("disco cheio (não há espaço livre)" ...);
// an unknown number reads "erro N (the system's text)".
QString causaDoErro(int errnum);

class ArquivoSeguro {
public:
    // Creates the temporary file in the final name's folder. Throws ErroGravacao.
    explicit ArquivoSeguro(QString caminhoFinal);
    // Not confirmed: the temporary file is removed and the final name left untouched.
    ~ArquivoSeguro();
    ArquivoSeguro(const ArquivoSeguro &) = delete;
    ArquivoSeguro &operator=(const ArquivoSeguro &) = delete;

    // Every byte, or ErroGravacao (now or, for buffered bytes, at confirma()). After a failure
    // the temporary file is gone and every later call throws the same error.
    void escreve(const QByteArray &bytes);
    // Flushes, syncs and closes the temporary file and renames it over the final name, then
    // syncs the folder. A failure before the rename throws ErroGravacao with the temporary file
    // removed and the final name untouched; a failure to sync the folder after the rename
    // throws too, the new content being already in place under the final name.
    void confirma();

    const QString &caminhoFinal() const { return caminhoFinal_; }
    // Bytes accepted so far.
    qint64 tamanho() const { return tamanho_; }

private:
    void descarrega();
    void gravaTudo(const char *dados, qint64 tamanho);
    [[noreturn]] void falha(const QString &causa);
    void descarta() noexcept;

    QString caminhoFinal_;
    QString destino_;     // the file the rename replaces: the final name, or its link's target
    QString temporario_;
    QByteArray buffer_;
    qint64 tamanho_ = 0;
    QString causaFalha_;  // set once a write failed
    bool confirmado_ = false;
#ifdef Q_OS_WIN
    void *handle_ = nullptr; // the temporary file's HANDLE while open
#else
    int fd_ = -1;
#endif
};

// Makes the entries of a folder (renames, removals) reach the disk. A file system that can't
// sync a folder has nothing more to offer; any other failure throws ErroGravacao naming
// `oQue`. Does nothing on Windows, where the moves are written through.
void sincronizaPastaDe(const QString &pasta, const QString &oQue);

// Moves `origem` over `destino` in one step (an earlier `destino` is replaced). Throws
// ErroGravacao naming `destino` when it can't; then both files are as they were.
void substituiArquivo(const QString &origem, const QString &destino);

// The whole content in one call (ArquivoSeguro + confirma). Throws ErroGravacao.
void gravaArquivoSeguro(const QString &caminho, const QByteArray &conteudo);

} // namespace tcepe
