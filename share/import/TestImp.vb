' A small class to try Import Code with.
Public Class TestImp
    Private count As Integer

    Public Function GetCount() As Integer
        Return count
    End Function
End Class
