#pragma once
// Registration of Qt Test classes so that one executable per folder can hold
// many test classes. In a tst_NAME.cpp:
//
//   class tst_NAME : public QObject { Q_OBJECT private slots: ... };
//   PARLANCE_TEST(tst_NAME)
//   #include "tst_NAME.moc"
//
// The executable runs one class when given its name as first argument
// (that is how CTest calls it), or every class when given none.
#include <QObject>
#include <functional>
#include <map>
#include <string>

namespace WTestRegistry {
using Factory = std::function<QObject*()>;
std::map<std::string, Factory>& tests();
struct Registrar {
    Registrar(const char* name, Factory f) { tests()[name] = std::move(f); }
};
}

#define PARLANCE_TEST(Class) \
    static WTestRegistry::Registrar parlanceTestRegistrar_##Class(#Class, [] { return new Class; });
