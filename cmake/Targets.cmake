# vocto_sources(<variable> [<folder>...]): every source below the folders, by default below the current one.
function(vocto_sources variable)
    set(folders ${ARGN})
    if(NOT folders)
        set(folders ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    set(sources)
    foreach(folder IN LISTS folders)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
        list(APPEND sources ${found})
    endforeach()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# vocto_moc_new_headers(<target> <source>...): moc reruns by itself only for the headers that it already knew. When the
# headers change, the build configures anew (the globs see it), and this makes moc look at every header again; otherwise
# a class in a new header links without its meta-object.
function(vocto_moc_new_headers target)
    set(headers ${ARGN})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    string(SHA1 digest "${headers}")
    set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}_headers.sha1)
    set(previous "")
    if(EXISTS ${record})
        file(READ ${record} previous)
    endif()
    if(NOT previous STREQUAL digest)
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        file(WRITE ${record} ${digest})
    endif()
endfunction()

# vocto_precompile(<target> [<header>...]): what nearly every file includes, plus the target's own heavy headers.
function(vocto_precompile target)
    target_precompile_headers(${target} PRIVATE
        <QCoreApplication> <QDateTime> <QDir> <QJsonArray> <QJsonDocument> <QJsonObject> <QLoggingCategory>
        <QNetworkReply> <QObject> <QPointer> <QUrl> <QUuid> <QCoroTask>
        <algorithm> <chrono> <functional> <map> <memory> <mutex> <optional> <span> <thread> <vector> ${ARGN})
endfunction()

# vocto_library(<target> [<header to precompile>...]): a static library of everything below the current folder.
function(vocto_library target)
    vocto_sources(sources)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    file(CONFIGURE OUTPUT empty.cpp CONTENT "")
    # Nothing in it for moc, uic or rcc to read.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/empty.cpp PROPERTIES SKIP_AUTOGEN ON)
    add_library(${target} STATIC ${sources} ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    vocto_moc_new_headers(${target} ${sources})
    vocto_precompile(${target} ${ARGN})
endfunction()
