#pragma once

#include <QString>

#include <optional>

// Puts the file `source` in the place of `target`, on the same volume, in one
// step: a file there is replaced, and a link there is replaced itself, never
// the file it points to. The system's reason when it fails.
std::optional<QString> moveOver(const QString& source, const QString& target);
