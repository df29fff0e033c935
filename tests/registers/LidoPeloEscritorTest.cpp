// What the windows save is what the export sends: an agent, a manager period and two officers
// (one deactivated by its box) saved through the windows, then the agents, managers and
// officer files written from the same database and read line by line.
#include "core/TratadorErros.h"
#include "registers/ui/CampoData.h"
#include "registers/ui/JanelaPeriodo.h"
#include "registers/ui/TFrmAgPolitico.h"
#include "registers/ui/TFrmTecnicoResponsavel.h"
#include "sagres/escritores/FixtureEscritores.h"
#include "support/RecordingPrompter.h"

#include <QApplication>
#include <QFocusEvent>

using namespace tcepe;
using namespace tcepe::registers::ui;
using namespace tcepe::testing;

namespace {

// Six bytes the test expects at the start and at the end of each agents and managers line it reads
// back.
const QByteArray kFrame = "000000";

class LidoPeloEscritorTest : public FixtureEscritores {
protected:
    // Builds the writers' fixture with an empty argument list; db, estadoDoMes, escreve and t used
    // below come from this fixture.
    LidoPeloEscritorTest() : FixtureEscritores({}) {}
};

TEST_F(LidoPeloEscritorTest, RowsSavedThroughTheWindowsAreTheLinesOfTheAgentsFiles)
{
    // Seeds the rows the windows need before anything is typed. Unit 0201 is the one the manager
    // period names below, and the DESDIS row ties it to company 1.
    db.run(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', 1101);\n"
                          "INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) VALUES ('2024', 'PREFEITURA', 'PE', 1);\n"
                          "INSERT INTO TABUNIDADE (CODLO, NOME, PODER) VALUES ('0201', 'SECRETARIA DE SAUDE', '02');\n"
                          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '0201', 'N');\n"));
    RecordingPrompter prompter;
    TratadorErros tratador(prompter);
    // The error handler reports through the same recording prompter the windows use, so a message
    // from a window or from the handler lands in prompter.mensagens and fails the check after the
    // saves.
    tratador.instalar();

    {
        // Each window lives in its own block. It is closed and destroyed before the next one opens
        // and before any file is written.
        TFrmAgPolitico agentes(db.connection(), prompter);
        agentes.show();
        agentes.btnInserir()->click();
        agentes.edData()->setData(QDate(2024, 1, 10));
        agentes.edCPF()->setText(QStringLiteral("529.982.247-25"));
        agentes.edRG()->setText(QStringLiteral("1234567"));
        agentes.edOrgao()->setText(QStringLiteral("SDS PE"));
        agentes.edNome()->setText(QStringLiteral("MARIA"));
        agentes.edMunicipio()->setText(QStringLiteral("PETROLINA"));
        agentes.edUF()->setText(QStringLiteral("PE"));
        agentes.edEmail()->setText(QStringLiteral("m@p.pe"));
        agentes.cbTipo()->setCurrentIndex(agentes.cbTipo()->findData(QStringLiteral("1")));
        agentes.btnOk()->click();
    }
    // The database gives the agent's code on save, so the code is read back here to be typed into
    // the manager window.
    const QString agente = db.connection().scalar(QStringLiteral("SELECT CODIGO FROM TCEPI_AGENTEPOLITICO")).toString();
    {
        TFrmAgPoliticoGestorUnidade gestores(db.connection(), prompter);
        gestores.show();
        gestores.btnInserir()->click();
        gestores.edAgente()->setText(agente);
        gestores.edUnidade()->setText(QStringLiteral("0201"));
        // setText raises no focus event. The Tab a user would press to leave the unit field is
        // sent by hand, so the window reacts to the unit before the period is saved.
        QFocusEvent foraDoCampo(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(gestores.edUnidade(), &foraDoCampo);
        gestores.edInicio()->setData(QDate(2024, 1, 1));
        gestores.btnOk()->click();
    }
    {
        TFrmTecnicoResponsavel tecnicos(db.connection(), prompter);
        tecnicos.show();
        // Both officers share name, e-mail and town; only the CPF and the box differ, so the
        // officer file can tell them apart only by CPF.
        for (const char *cpf : {"33344455508", "11144477735"}) {
            tecnicos.btnInserir()->click();
            tecnicos.edicao(QStringLiteral("CPF"))->setText(QString::fromUtf8(cpf));
            tecnicos.edicao(QStringLiteral("NOME"))->setText(QStringLiteral("CARLOS"));
            tecnicos.edicao(QStringLiteral("EMAIL"))->setText(QStringLiteral("c@c.com"));
            tecnicos.edicao(QStringLiteral("MUNICIPIO"))->setText(QStringLiteral("PETROLINA"));
            tecnicos.edicao(QStringLiteral("ESTADO"))->setText(QStringLiteral("PE"));
            tecnicos.cbTipo()->setCurrentIndex(0);
            // The second officer is deactivated by its box.
            if (QByteArray(cpf) == "11144477735")
                tecnicos.chAtivo()->click();
            tecnicos.btnOk()->click();
        }
    }
    // Google Test evaluates the streamed message only when the assertion fails, so front() is
    // reached only when at least one message exists.
    ASSERT_TRUE(prompter.mensagens.empty()) << prompter.mensagens.front().texto.toStdString();

    const sagres::EstadoExecucao janeiro = estadoDoMes(1);
    EXPECT_EQ(escreve(36, janeiro).linhas(),
              QList<QByteArray>{kFrame + "52998224725" "00001234567" + t("SDS PE", 10) + t("MARIA", 60) + t("PETROLINA", 60) +
                                "PE" + t("M@P.PE", 50) + "1" + kFrame});
    // frame, CPF, start, kind "1" (starts in the month), unit, frame
    EXPECT_EQ(escreve(38, janeiro).linhas(),
              QList<QByteArray>{kFrame + "52998224725" "01012024" "1" "0000000201" + kFrame});
    const QList<QByteArray> tecnicos = escreve(39, janeiro).linhas();
    ASSERT_EQ(tecnicos.size(), 1) << "the deactivated officer is withheld";
    // Past the six-byte frame, the next eleven bytes must be the CPF of the officer left active.
    EXPECT_EQ(tecnicos[0].mid(6, 11), QByteArray("33344455508"));
}

} // namespace
