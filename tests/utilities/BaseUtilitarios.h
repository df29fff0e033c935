// A minimal installation with the session open (its prompter records every message), plus the
// rows a test adds, for the correction windows and the units report.
#pragma once

#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include "core/Session.h"
#include "core/db/Database.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

namespace tcepe::testing {

class BaseUtilitarios : public ::testing::Test {
protected:
    void SetUp() override
    {
        criaInstalacaoMinima(pasta_.path());
        dm_ = std::make_unique<Tdm>(config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
        for (const QString &sql : carga())
            dm_->Conexao().execute(sql);
    }
    void TearDown() override { dm_.reset(); }

    // The test's own rows, one statement each.
    virtual QStringList carga() const { return {}; }

    db::Connection &conexao() { return dm_->Conexao(); }
    QStringList textos() const
    {
        QStringList t;
        for (const Mensagem &m : prompter_.mensagens)
            t << m.texto;
        return t;
    }

    QTemporaryDir pasta_;
    RecordingPrompter prompter_;
    std::unique_ptr<Tdm> dm_;
};

} // namespace tcepe::testing
