// One painter for every output of a report: the print preview's printer, a real printer and
// PDF. It draws the page model as it is; positions are millimetres from the paper's corner.
#pragma once

#include "PageModel.h"

#include <QString>

class QPainter;
class QPrinter;

namespace tcepe::reports {

// Draws page `index` on the painter's device, whose origin must be the paper's corner.
void paintPage(QPainter &painter, const PageModel &model, int index);

// Paper, orientation and no margins of the printer's own (the model holds them), the job name.
void preparePrinter(QPrinter &printer, const PageModel &model);

// Prints the pages the printer asks for (all when it names no range). Throws std::runtime_error
// when the printer cannot start.
void printModel(const PageModel &model, QPrinter &printer);

// Writes the PDF to a temporary file beside `path` and renames it when whole. Throws
// std::runtime_error with the message for the user when the file cannot be written.
void savePdf(const PageModel &model, const QString &path);

} // namespace tcepe::reports
