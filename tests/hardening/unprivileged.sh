#!/usr/bin/env bash
# unprivileged.sh PROGRAM [ARG...]: runs PROGRAM as nobody when started by root, where file modes
# bind nothing; as it is otherwise.
if [ "$(id -u)" -eq 0 ]; then
  exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
fi
exec "$@"
