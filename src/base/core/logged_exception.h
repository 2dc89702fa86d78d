// cLoggedException and its subclasses: the program's exception types. An exception
// carries no message: what() is the standard one and every catch site reports in its
// own words; base library.
#pragma once

#include <exception>
#include <string>

namespace qv3
{

class cLoggedException : public std::exception
{
public:
    // Composes "EXCEPTION : " and the message and hands it to addNoclMessage.
    explicit cLoggedException(const std::string& message);
    ~cLoggedException() override;

    // The one hook through which an exception's text could leave the object; the text
    // is discarded unless a process-wide observer is installed.
    void addNoclMessage(const std::string& message, const std::string& detail);

    using cObserver = void (*)(const std::string& message, const std::string& detail);
    // Installs (or, with nullptr, removes) the observer of composed texts; for tests and
    // diagnosis. Any thread may call it.
    static void setNoclMessageObserver(cObserver observer);

protected:
    // For subclasses: the prefix replaces "EXCEPTION : ".
    cLoggedException(const char* prefix, const std::string& message);
};

// Every subclass composes its own prefix with the message and adds nothing else.
#define QV_LOGGED_EXCEPTION_SUBCLASS(name)                                                         \
    class name : public cLoggedException                                                           \
    {                                                                                              \
    public:                                                                                        \
        explicit name(const std::string& message);                                                 \
        ~name() override;                                                                          \
    }

QV_LOGGED_EXCEPTION_SUBCLASS(cSqliteDataBaseException);
QV_LOGGED_EXCEPTION_SUBCLASS(cSerializerException);
QV_LOGGED_EXCEPTION_SUBCLASS(cCurveFileExporterException);
QV_LOGGED_EXCEPTION_SUBCLASS(cBoostException);
QV_LOGGED_EXCEPTION_SUBCLASS(cExpressionEvaluationException);
QV_LOGGED_EXCEPTION_SUBCLASS(cZovuDiridadaException);
QV_LOGGED_EXCEPTION_SUBCLASS(cOpenAccessExplorerException);
QV_LOGGED_EXCEPTION_SUBCLASS(cSchematicExporterException);
QV_LOGGED_EXCEPTION_SUBCLASS(cLayoutFileParserException);
QV_LOGGED_EXCEPTION_SUBCLASS(cGeometryException);
QV_LOGGED_EXCEPTION_SUBCLASS(cLayerMapException);
QV_LOGGED_EXCEPTION_SUBCLASS(cSchematicSymbolException);
QV_LOGGED_EXCEPTION_SUBCLASS(cPlacerException);
QV_LOGGED_EXCEPTION_SUBCLASS(cSpiceDiffException);
QV_LOGGED_EXCEPTION_SUBCLASS(cSchematicParserException);
QV_LOGGED_EXCEPTION_SUBCLASS(cAuxSpiceParserException);
QV_LOGGED_EXCEPTION_SUBCLASS(cMatrixFactorizationException);
QV_LOGGED_EXCEPTION_SUBCLASS(cMainAnalysisException);
QV_LOGGED_EXCEPTION_SUBCLASS(cTransientAnalysisException);
QV_LOGGED_EXCEPTION_SUBCLASS(cElaborationException);

#undef QV_LOGGED_EXCEPTION_SUBCLASS

}  // namespace qv3
