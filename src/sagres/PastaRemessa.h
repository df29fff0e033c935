// The remittance folder holds the files of one run only. A run writes its files into a working
// folder inside the remittance folder (same file system, so a move is a rename) and, when it
// ends, moves them in as one set: the files of the same prefix that the run did not write go.
// A run that fails or is killed leaves the folder as it was; its working folder is removed then,
// or by the next run of that prefix.
#pragma once

#include <QString>
#include <QStringList>

namespace tcepe::sagres {

class PastaRemessa {
public:
    // `diretorio`: the remittance folder (a path of this system); `prefixo`: the run prefix.
    // Creates the working folder, removing those left by runs of this prefix that are gone.
    // Throws ErroGravacao when it can't be created.
    PastaRemessa(const QString &diretorio, const QString &prefixo);
    // Without instala(), the working folder and what it holds are removed.
    ~PastaRemessa();
    PastaRemessa(const PastaRemessa &) = delete;
    PastaRemessa &operator=(const PastaRemessa &) = delete;

    const QString &trabalho() const { return trabalho_; }

    // Every file name a run of this prefix can write (prefix + each layout's file name).
    static QStringList nomesDoPrefixo(const QString &prefixo);

    // Moves the run's files into the remittance folder and removes the prefix's files the run
    // did not write. Throws ErroGravacao naming the file when a move or removal fails.
    void instala();

private:
    QString diretorio_;
    QString prefixo_;
    QString trabalho_;
    bool instalada_ = false;
};

} // namespace tcepe::sagres
