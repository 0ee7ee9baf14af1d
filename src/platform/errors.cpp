/*
 * Turns the exception being handled into a type name and a message, demangling the C++ name when
 * the exception carries none of its own.
 */
#include "platform/errors.h"
#include <cxxabi.h>
#include <typeinfo>
#include <cstdlib>

namespace platform {

static QString demangled(const std::type_info& info)
{
    int status = 0;
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    QString result = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(info.name());
    std::free(name);
    return result;
}

FailureText describeCurrentException()
{
    try {
        // Rethrowing needs an exception in flight; called outside a handler, this ends in
        // std::terminate.
        throw;
    } catch (const ETarvik& e) {
        return {e.typeName(), e.message()};
    } catch (const std::exception& e) {
        return {demangled(typeid(e)), QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("unknown"), QString()};
    }
}

} // namespace platform
