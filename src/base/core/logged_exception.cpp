// The exception family: composition of the prefixed text and its hook.
#include "base/core/logged_exception.h"

#include <atomic>

namespace qv3
{

namespace
{

std::atomic<cLoggedException::cObserver> observer{nullptr};

}  // namespace

cLoggedException::cLoggedException(const std::string& message)
    : cLoggedException("EXCEPTION : ", message)
{}

cLoggedException::cLoggedException(const char* prefix, const std::string& message)
{
    addNoclMessage(prefix + message, std::string());
}

cLoggedException::~cLoggedException() = default;

void cLoggedException::addNoclMessage(const std::string& message, const std::string& detail)
{
    if (const cObserver current = observer.load(std::memory_order_acquire))
        current(message, detail);
}

void cLoggedException::setNoclMessageObserver(cObserver newObserver)
{
    observer.store(newObserver, std::memory_order_release);
}

#define QV_LOGGED_EXCEPTION_SUBCLASS(name, prefix)                                                 \
    name::name(const std::string& message) : cLoggedException(prefix, message) {}                  \
    name::~name() = default;

QV_LOGGED_EXCEPTION_SUBCLASS(cSqliteDataBaseException, "SQLITE EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cSerializerException, "SERIALIZER EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cCurveFileExporterException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cBoostException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cExpressionEvaluationException, "EXPRESSION EVALUATION EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cZovuDiridadaException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cOpenAccessExplorerException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cSchematicExporterException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cLayoutFileParserException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cGeometryException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cLayerMapException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cSchematicSymbolException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cPlacerException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cSpiceDiffException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cSchematicParserException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cAuxSpiceParserException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cMatrixFactorizationException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cMainAnalysisException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cTransientAnalysisException, "EXCEPTION : ")
QV_LOGGED_EXCEPTION_SUBCLASS(cElaborationException, "EXCEPTION : ")

#undef QV_LOGGED_EXCEPTION_SUBCLASS

}  // namespace qv3
