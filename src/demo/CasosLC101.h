// The typed monthly amounts of the net current revenue for each exercise of the sample: the
// line file "LC101_Anexo3_<ano>.xml" of the installation's data folder, as another module of the
// suite keeps it (a client-dataset XML data packet), with the standard lines and amounts for the
// lines the sample's own revenue does not reach (autarchies, foundations, contributions ...).
#pragma once

#include <QString>

namespace tcepe::demo {

// Writes the file of the exercise `ano` in the data folder of the installation's exercise
// (`pasta` + "ARQ<exercicio>/", where the report reads both years' files) and returns its path
// relative to `pasta`.
QString escreverCasosLC101(const QString &pasta, int exercicio, int ano, int escala);

} // namespace tcepe::demo
