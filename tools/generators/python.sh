# Sourced by the generators: picks a Python 3 that has Pillow (the Debian
# interpreter when the one first on PATH lacks it).
PYTHON=${PYTHON:-python3}
if ! "$PYTHON" -c 'import PIL' 2>/dev/null; then
  PYTHON=/usr/bin/python3
fi
