#pragma once

#include <QList>
#include <QString>

// Small built-in lists the sample center draws its people and places from. The street
// names, towns and employers are made up; phone numbers use the 555-01xx block kept for
// fiction and e-mail addresses the example.com domain kept for examples.
namespace ketora::sample::names {

const QList<QString> &lastNames();
const QList<QString> &womenFirstNames();
const QList<QString> &menFirstNames();
const QList<QString> &girlFirstNames();
const QList<QString> &boyFirstNames();
const QList<QString> &streets();
const QList<QString> &towns();
const QList<QString> &employers();

} // namespace ketora::sample::names
