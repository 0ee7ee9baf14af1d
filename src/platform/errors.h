#pragma once
#include <QString>
#include <exception>
#include <string>

namespace platform {

// Base of the program's own failures. The type name is what the error log writes
// on the failure's second line.
class ETarvik : public std::exception {
public:
    explicit ETarvik(QString message, QString typeName = QStringLiteral("ETarvik"))
        : m_message(std::move(message)), m_type(std::move(typeName)), m_utf8(m_message.toStdString()) {}
    const char* what() const noexcept override { return m_utf8.c_str(); }
    const QString& message() const { return m_message; }
    const QString& typeName() const { return m_type; }

private:
    QString m_message;
    QString m_type;
    std::string m_utf8;
};

#define TARVIK_ERROR_TYPE(Name)                                                   \
    class Name : public ::platform::ETarvik {                                     \
    public:                                                                       \
        explicit Name(QString message) : ETarvik(std::move(message), #Name) {}    \
    };

TARVIK_ERROR_TYPE(EConvertError)      // a text that is not a number, colour, date ...
TARVIK_ERROR_TYPE(EListError)         // an index out of range
TARVIK_ERROR_TYPE(EFileError)         // a file or folder that cannot be read or written
TARVIK_ERROR_TYPE(EXmlError)          // a document that cannot be parsed or lacks a part
TARVIK_ERROR_TYPE(EZipError)          // a package that cannot be written or read
TARVIK_ERROR_TYPE(EPathError)         // a path from outside that leaves its folder
TARVIK_ERROR_TYPE(EAccessError)       // a missing object where one was required
TARVIK_ERROR_TYPE(EHttpError)         // a request that failed

// Type name and message of whatever was thrown, for the error log.
struct FailureText {
    QString typeName;
    QString message;
};
FailureText describeCurrentException();

} // namespace platform
