# Sourced by run.sh. absolute_arguments ARG... fills the array `arguments`
# with the arguments, each relative path made absolute from the current folder
# (options and absolute paths stay as they are), so that a model named from
# any folder is still found after the script has moved to the repository.
absolute_arguments() {
  arguments=()
  local argument
  for argument in "$@"; do
    case "$argument" in
      /* | -*) arguments+=("$argument") ;;
      *) arguments+=("$PWD/$argument") ;;
    esac
  done
}
