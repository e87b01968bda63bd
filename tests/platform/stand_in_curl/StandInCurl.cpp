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

CURLM* curl_multi_init()
{
    return real<decltype(&curl_multi_init)>("curl_multi_init")();
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    return real<decltype(&curl_multi_cleanup)>("curl_multi_cleanup")(multi);
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl)
{
    return real<decltype(&curl_multi_add_handle)>("curl_multi_add_handle")(multi, curl);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl)
{
    return real<decltype(&curl_multi_remove_handle)>("curl_multi_remove_handle")(multi, curl);
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    return real<decltype(&curl_multi_perform)>("curl_multi_perform")(multi, running);
}

CURLMcode curl_multi_wait(CURLM* multi, curl_waitfd* extra, unsigned int extraCount, int timeoutMs, int* ready)
{
    return real<decltype(&curl_multi_wait)>("curl_multi_wait")(multi, extra, extraCount, timeoutMs, ready);
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* waiting)
{
    return real<decltype(&curl_multi_info_read)>("curl_multi_info_read")(multi, waiting);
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
