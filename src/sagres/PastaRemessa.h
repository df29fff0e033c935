// The remittance folder holds the files of one run only. A run writes its files into a working
// folder inside the remittance folder (same file system, so a move is a rename) and, when it
// ends well, moves them in as one set: the files of the same prefix that the run did not write
// go. A run that fails, is cancelled or is killed leaves the folder as it was; its working
// folder is removed then, or by the next run of that prefix on this machine.
#pragma once

#include <QString>
#include <QStringList>

namespace tcepe::sagres {

class PastaRemessa {
public:
    // `diretorio`: the remittance folder (a path of this system); `prefixo`: the run prefix.
    // Creates the working folder, removing those left by runs of this prefix on this machine
    // that are gone. Throws ErroGravacao when it can't be created.
    PastaRemessa(const QString &diretorio, const QString &prefixo);
    // The working folder and what it holds are removed.
    ~PastaRemessa();
    PastaRemessa(const PastaRemessa &) = delete;
    PastaRemessa &operator=(const PastaRemessa &) = delete;

    const QString &trabalho() const { return trabalho_; }

    // Every file name a run of this prefix can write (prefix + each layout's file name).
    static QStringList nomesDoPrefixo(const QString &prefixo);

    // Replaces the prefix's files in the remittance folder by the run's, as one step: the
    // earlier files are first set aside in the working folder, then the run's moved in; when a
    // move fails, what was moved goes back and ErroGravacao names the file. Ctrl+C and SIGTERM
    // wait until it is done.
    void instala();

private:
    QString diretorio_;
    QString prefixo_;
    QString trabalho_;
};

} // namespace tcepe::sagres
