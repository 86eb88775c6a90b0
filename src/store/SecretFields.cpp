/*
 * Collects every field a table layout marks secret, in declaration order, and keeps a lower-cased
 * set of their names for case-blind lookups. Both are built once, on first call, so
 * isSecretFieldName always reflects secretFields.
 */
#include "store/SecretFields.h"

#include "store/FileLayout.h"

#include <QSet>

namespace ketora {

const QList<SecretField> &secretFields()
{
    // Built on the first call only, with thread-safe static initialisation.
    static const QList<SecretField> fields = [] {
        QList<SecretField> found;
        for (const FileLayout &file : fileLayouts()) {
            for (const TablePlacement &placement : file.tables) {
                for (const FieldDef &field : placement.layout.fields()) {
                    if (field.secret != Secret::None)
                        found.append({placement.layout.name(), field.name, field.secret});
                }
            }
        }
        return found;
    }();
    return fields;
}

bool isSecretFieldName(const QString &field)
{
    static const QSet<QString> names = [] {
        QSet<QString> lowered;
        for (const SecretField &secret : secretFields())
            lowered.insert(secret.field.toLower());
        return lowered;
    }();
    // Trimming and lowering let a padded or differently cased name, such as " Name ", still match
    // "name".
    return names.contains(field.trimmed().toLower());
}

} // namespace ketora
