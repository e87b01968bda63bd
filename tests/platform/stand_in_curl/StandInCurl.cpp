// A stand-in for a libcurl older than 7.85, loaded by the HTTP client's tests
// in place of the real one: it hands every call the client makes to the real
// library, but answers "unknown option" to the protocol lists by name, which
// came with 7.85, and (built with REFUSE_PROTOCOL_BITMASKS) to the older
// bitmask options as well, as a library that can be kept to no protocol.
#define CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_DEPRECATION
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>

// libcurl's own entry points take the enum before their variable arguments;
// the stand-in must keep those signatures, and the enum is passed as an int.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif

namespace {

void* realLibrary()
{
    static void* const handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <typename Function>
Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(realLibrary(), name));
}

bool refused(CURLoption option)
{
    if (option == CURLOPT_PROTOCOLS_STR || option == CURLOPT_REDIR_PROTOCOLS_STR)
        return true;
#ifdef REFUSE_PROTOCOL_BITMASKS
    return option == CURLOPT_PROTOCOLS || option == CURLOPT_REDIR_PROTOCOLS;
#else
    return false;
#endif
}

using SetOption = CURLcode (*)(CURL*, CURLoption, ...);
using FunctionPointer = void (*)();

}

extern "C" {

CURLcode curl_global_init(long flags)
{
    return real<decltype(&curl_global_init)>("curl_global_init")(flags);
}

CURL* curl_easy_init()
{
    return real<decltype(&curl_easy_init)>("curl_easy_init")();
}

void curl_easy_cleanup(CURL* curl)
{
    real<decltype(&curl_easy_cleanup)>("curl_easy_cleanup")(curl);
}

CURLcode curl_easy_perform(CURL* curl)
{
    return real<decltype(&curl_easy_perform)>("curl_easy_perform")(curl);
}

const char* curl_easy_strerror(CURLcode code)
{
    return real<decltype(&curl_easy_strerror)>("curl_easy_strerror")(code);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    return real<decltype(&curl_slist_append)>("curl_slist_append")(list, text);
}

void curl_slist_free_all(curl_slist* list)
{
    real<decltype(&curl_slist_free_all)>("curl_slist_free_all")(list);
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...)
{
    va_list arguments;
    va_start(arguments, info);
    void* answer = va_arg(arguments, void*);
    va_end(arguments);
    return real<decltype(&curl_easy_getinfo)>("curl_easy_getinfo")(curl, info, answer);
}

// Each value is read by its option's type, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    if (refused(option))
        return CURLE_UNKNOWN_OPTION;
    const auto setOption = real<SetOption>("curl_easy_setopt");
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = setOption(curl, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = setOption(curl, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = setOption(curl, option, va_arg(arguments, FunctionPointer));
    else if (option < CURLOPTTYPE_BLOB)
        result = setOption(curl, option, va_arg(arguments, curl_off_t));
    else
        result = setOption(curl, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

}
