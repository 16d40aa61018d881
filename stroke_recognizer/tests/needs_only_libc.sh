#!/bin/sh
# Fails when the program $1 needs a shared library beyond the C library's
# own (libc, libm and the dynamic loader).
set -eu
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for library in $needed; do
    case $library in
        libc.so.* | libm.so.* | ld-linux*.so.*) ;;
        *)
            echo "$1 needs $library at run time" >&2
            exit 1
            ;;
    esac
done
echo "$1 needs:" $needed
